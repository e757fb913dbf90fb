#include "console/texts.h"

namespace console {

std::string_view text_of(text key)
{
    switch (key) {
    case text::title: return "Program weryfikujący poprawność obliczeń do ćwiczenia nr 2 - Rentgenografia\n";
    case text::version: return "Wersja 1.0 \n";
    case text::credit: return "Sprawdzian obliczeń z pracowni fizycznej: widmo promieniowania rentgenowskiego i pierwiastek anody \n\n";
    case text::data_intro: return "Poniżej wpisz swoje dane do obliczeń (U, Theta_d, Theta_alfa, Theta_beta)\n\n";
    case text::decimal_point_warning:
        return "UWAGA! Zamiast przecinka użyj kropki dziesiętnej - np. 34.5 zamiast 34,5.\n"
               "W przeciwnym wypadku program się zawiesi.\n\n";
    case text::label_U: return "U = ";
    case text::nl: return "\n";
    case text::U_too_high: return "W naszym aparacie maksymalne napięcie to 35 kV\nWpisz ponownie\n\n";
    case text::U_too_low: return "Napięcie jest za małe.\nWpisz ponownie \n\n";
    case text::label_Theta_d: return "Theta_d = ";
    case text::Theta_d_implausible: return "Takiej wartości raczej nie uzyskamy przy napięciu ";
    case text::kV_unit: return " [kV]\n";
    case text::enter_again: return "Wpisz ponownie \n\n";
    case text::label_Theta_alfa: return "Theta_alfa = ";
    case text::looks_like_beta: return "To prawdopodobnie jest kąt obserwacji linii K-beta.\n";
    case text::alfa_angle_larger:
        return "Linię K-alfa obserwujemy pod większym kątem niż K-beta "
               "(mniejsza energia, zatem większa długość fali)\n";
    case text::angle_invalid: return "Nieprawidłowa wartość kąta.\nWpisz ponownie\n\n";
    case text::label_Theta_beta: return "Theta_beta = ";
    case text::looks_like_alfa: return "To prawdopodobnie jest kąt obserwacji linii K-alfa.\n";
    case text::beta_angle_smaller:
        return "Linię K-beta obserwujemy pod mniejszym kątem niż K-alfa "
               "(większa energia, zatem mniejsza długość fali)\n";
    case text::results_intro: return "\nDobrze, teraz wyniki Twoich obliczeń. \n\n";
    case text::ask_Lambda_min: return "Podaj wartość długości fali minimalnej w pikometrach: \n\n";
    case text::label_Lambda_min: return "Lambda_min [pm] = ";
    case text::nl2: return "\n\n";
    case text::wrong_4_places:
        return "Wynik jest niepoprawny lub niedokładny. \n\n"
               "Sprawdź obliczenia lub podaj wynik z dokładnością do 4 miejsc po kropce dziesiętnej\n\n";
    case text::correct: return "Zgadza się. \n\n";
    case text::ask_d: return "Podaj wartość odległości pomiędzy płaszczyznami w pikometrach: \n\n";
    case text::label_d: return "d [pm] = ";
    case text::negative_d: return "Ujemna odległość? :)\n\n";
    case text::calc_in_rad: return "Twój kalkulator przyjmuje argument funkcji trygonometrycznej w radianach. \n";
    case text::switch_rad_to_deg: return "Zmień w ustawieniach kalkulatora radiany na stopnie (RAD->DEG)\n\n";
    case text::calc_in_grad: return "Twój kalkulator przyjmuje argument funkcji trygonometrycznej w gradach. \n";
    case text::switch_grad_to_deg: return "Zmień w ustawieniach kalkulatora grady na stopnie (GRAD->DEG)\n\n";
    case text::correct_to_lines: return "Zgadza się. Przejdźmy zatem do linii charakterystycznych\n\n";
    case text::ask_Lambda_alfa: return "Wpisz długość fali odpowiadającej linii K-alfa w pikometrach\n\n";
    case text::label_Lambda_alfa: return "Lambda_alfa [pm] = ";
    case text::good_ask_Lambda_beta:
        return "Dobrze. Wpisz teraz długość fali odpowiadającej linii K-beta w pikometrach\n\n";
    case text::label_Lambda_beta: return "Lambda_beta [pm] = ";
    case text::correct_to_fJ:
        return "Zgadza się. Przechodzimy zatem do energii w femtodżulach (10^-15 [J])\n\n";
    case text::ask_EJ_alfa: return "Wpisz wartość energii w femtodżulach odpowiadającą linii K-alfa\n\n";
    case text::label_EJ_alfa: return "EJ_alfa [fJ] = ";
    case text::good: return "Dobrze. \n\n";
    case text::ask_EJ_beta: return "Wpisz wartość energii w femtodżulach odpowiadającą linii K-beta\n\n";
    case text::label_EJ_beta: return "EJ_beta [fJ] = ";
    case text::very_good_to_eV: return "Bardzo dobrze. Teraz już tylko energie elektronowoltach [eV] \n\n";
    case text::ask_E_alfa: return "Wpisz wartość energii w elektronowoltach odpowiadającą linii K-alfa\n\n";
    case text::label_E_alfa: return "E_alfa [eV] = ";
    case text::wrong_1_eV:
        return "Wynik jest niepoprawny lub niedokładny. \n\n"
               "Sprawdź obliczenia lub podaj wynik z dokładnością do 1 elektronowolta\n\n";
    case text::ask_E_beta: return "Wpisz wartość energii w elektronowoltach odpowiadającą linii K-beta\n\n";
    case text::label_E_beta: return "E_beta [eV] = ";
    case text::all_correct: return "Bardzo dobrze - obliczenia są poprawne!\n\n";
    case text::ask_Z: return "Jaki zatem pierwiastek jest materiałem anody? Wpisz jego liczbę atomową\n\n";
    case text::label_Z: return "Z = ";
    case text::Z_hint:
        return "Sprawdź parametry sąsiednich pierwiastków - temperaturę topnienia "
               "oraz przewodnictwo cieplne - i wpisz ponownie.\n\n";
    case text::bravo: return "BRAWO! Teraz postępuj zgodnie z dalszymi instrukcjami na platformie.\n\n";
    case text::press_any_key: return "Naciśnij dowolny klawisz aby zamknąć program. ";
    case text::not_a_number:
        return "To nie jest liczba. Wpisz wartość cyframi, z kropką dziesiętną - np. 34.5\n\n";
    case text::decimal_comma:
        return "Użyj kropki dziesiętnej zamiast przecinka - np. 34.5 zamiast 34,5.\nWpisz ponownie\n\n";
    case text::not_an_integer: return "To nie jest liczba całkowita. Wpisz ponownie\n\n";
    case text::input_ended: return "\nDane wejściowe się skończyły - program kończy pracę.\n";
    }
    return {};
}

}  // namespace console
