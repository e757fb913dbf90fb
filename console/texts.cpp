/*
 * Maps each Text key to its UTF-8 wording through one switch function per language; text_of picks
 * the function from a constexpr array indexed by the Language value and calls it. Each wording is
 * a string literal, so the returned view points at static storage and stays valid for the whole
 * run. Labels end without a line end so the entry is typed beside them. Questions and complaints
 * carry their own line ends and blank lines.
 */
#include "console/texts.h"

#include <array>

namespace console {

namespace {

// Has no default label: a key with no case here, or a value outside the enumerators, reaches the
// empty view after the switch instead of a text.
std::string_view polish(Text key)
{
    switch (key) {
    case Text::title: return "Program weryfikujący poprawność obliczeń do ćwiczenia nr 2 - Rentgenografia\n";
    // C2_VERSION has to expand to a string literal, since adjacent literals are joined at compile
    // time into one; the blank before the line end is kept in the English line too.
    case Text::version: return "Wersja " C2_VERSION " \n";
    // The two line ends leave a blank line after the credit.
    case Text::credit: return "Sprawdzian obliczeń z pracowni fizycznej: widmo promieniowania rentgenowskiego i pierwiastek anody \n\n";
    case Text::data_intro: return "Poniżej wpisz swoje dane do obliczeń (U, Theta_d, Theta_alfa, Theta_beta)\n\n";
    case Text::decimal_point_warning:
        // Two adjacent literals form one text of two lines, closed by a blank line.
        return "UWAGA! Zamiast przecinka użyj kropki dziesiętnej - np. 34.5 zamiast 34,5.\n"
               "W przeciwnym wypadku program się zawiesi.\n\n";
    // No line end: the value is typed on the same line, right after the blank behind the equals
    // sign.
    case Text::label_U: return "U = ";
    // Bare line ends kept as texts of their own; check_answer passes nl2 as what follows each
    // result question.
    case Text::nl: return "\n";
    // Each rejection of U carries its own request to enter again and a closing blank line, so
    // nothing needs to be added after it.
    case Text::U_too_high: return "W naszym aparacie maksymalne napięcie to 35 kV\nWpisz ponownie\n\n";
    case Text::U_too_low: return "Napięcie jest za małe.\nWpisz ponownie \n\n";
    case Text::label_Theta_d: return "Theta_d = ";
    // Ends in a blank with no line end, so what is written next continues the sentence; kV_unit
    // starts with a blank and ends the line.
    case Text::Theta_d_implausible: return "Takiej wartości raczej nie uzyskamy przy napięciu ";
    case Text::kV_unit: return " [kV]\n";
    // A request on its own, ending in a blank line; the complaint texts just above end in a single
    // line end and do not ask again themselves.
    case Text::enter_again: return "Wpisz ponownie \n\n";
    case Text::label_Theta_alfa: return "Theta_alfa = ";
    // These angle remarks end in one line end and carry no request to enter again, unlike
    // angle_invalid below.
    case Text::looks_like_beta: return "To prawdopodobnie jest kąt obserwacji linii K-beta.\n";
    case Text::alfa_angle_larger:
        return "Linię K-alfa obserwujemy pod większym kątem niż K-beta "
               "(mniejsza energia, zatem większa długość fali)\n";
    case Text::angle_invalid: return "Nieprawidłowa wartość kąta.\nWpisz ponownie\n\n";
    case Text::label_Theta_beta: return "Theta_beta = ";
    case Text::looks_like_alfa: return "To prawdopodobnie jest kąt obserwacji linii K-alfa.\n";
    case Text::beta_angle_smaller:
        return "Linię K-beta obserwujemy pod mniejszym kątem niż K-alfa "
               "(większa energia, zatem mniejsza długość fali)\n";
    case Text::results_intro: return "\nDobrze, teraz wyniki Twoich obliczeń. \n\n";
    // Each result question ends in a blank line, and its label follows with no line end.
    case Text::ask_Lambda_min: return "Podaj wartość długości fali minimalnej w pikometrach: \n\n";
    case Text::label_Lambda_min: return "Lambda_min [pm] = ";
    case Text::nl2: return "\n\n";
    // The precision named here and in wrong_1_eV is wording only; the check itself compares
    // against the stage's tolerance.
    case Text::wrong_4_places:
        return "Wynik jest niepoprawny lub niedokładny. \n\n"
               "Sprawdź obliczenia lub podaj wynik z dokładnością do 4 miejsc po kropce dziesiętnej\n\n";
    case Text::correct: return "Zgadza się. \n\n";
    case Text::ask_d: return "Podaj wartość odległości pomiędzy płaszczyznami w pikometrach: \n\n";
    case Text::label_d: return "d [pm] = ";
    // Shown by explain in answer_check before calc_in_rad when a negative answer matches the
    // radian value in size.
    case Text::negative_d: return "Ujemna odległość? :)\n\n";
    // A diagnosis is two texts: the mode found, ending in one line end, then the advice to switch,
    // ending in a blank line; explain shows them in that order.
    case Text::calc_in_rad: return "Twój kalkulator przyjmuje argument funkcji trygonometrycznej w radianach. \n";
    case Text::switch_rad_to_deg: return "Zmień w ustawieniach kalkulatora radiany na stopnie (RAD->DEG)\n\n";
    case Text::calc_in_grad: return "Twój kalkulator przyjmuje argument funkcji trygonometrycznej w gradach. \n";
    case Text::switch_grad_to_deg: return "Zmień w ustawieniach kalkulatora grady na stopnie (GRAD->DEG)\n\n";
    case Text::correct_to_lines: return "Zgadza się. Przejdźmy zatem do linii charakterystycznych\n\n";
    case Text::ask_Lambda_alfa: return "Wpisz długość fali odpowiadającej linii K-alfa w pikometrach\n\n";
    case Text::label_Lambda_alfa: return "Lambda_alfa [pm] = ";
    case Text::good_ask_Lambda_beta:
        return "Dobrze. Wpisz teraz długość fali odpowiadającej linii K-beta w pikometrach\n\n";
    case Text::label_Lambda_beta: return "Lambda_beta [pm] = ";
    case Text::correct_to_fJ:
        return "Zgadza się. Przechodzimy zatem do energii w femtodżulach (10^-15 [J])\n\n";
    case Text::ask_EJ_alfa: return "Wpisz wartość energii w femtodżulach odpowiadającą linii K-alfa\n\n";
    case Text::label_EJ_alfa: return "EJ_alfa [fJ] = ";
    case Text::good: return "Dobrze. \n\n";
    case Text::ask_EJ_beta: return "Wpisz wartość energii w femtodżulach odpowiadającą linii K-beta\n\n";
    case Text::label_EJ_beta: return "EJ_beta [fJ] = ";
    case Text::very_good_to_eV: return "Bardzo dobrze. Teraz już tylko energie elektronowoltach [eV] \n\n";
    case Text::ask_E_alfa: return "Wpisz wartość energii w elektronowoltach odpowiadającą linii K-alfa\n\n";
    case Text::label_E_alfa: return "E_alfa [eV] = ";
    case Text::wrong_1_eV:
        return "Wynik jest niepoprawny lub niedokładny. \n\n"
               "Sprawdź obliczenia lub podaj wynik z dokładnością do 1 elektronowolta\n\n";
    case Text::ask_E_beta: return "Wpisz wartość energii w elektronowoltach odpowiadającą linii K-beta\n\n";
    case Text::label_E_beta: return "E_beta [eV] = ";
    case Text::all_correct: return "Bardzo dobrze - obliczenia są poprawne!\n\n";
    case Text::ask_Z: return "Jaki zatem pierwiastek jest materiałem anody? Wpisz jego liczbę atomową\n\n";
    case Text::label_Z: return "Z = ";
    // Split across two adjacent literals only for source line length; the output is one line and a
    // blank line.
    case Text::Z_hint:
        return "Sprawdź parametry sąsiednich pierwiastków - temperaturę topnienia "
               "oraz przewodnictwo cieplne - i wpisz ponownie.\n\n";
    case Text::bravo: return "BRAWO! Teraz postępuj zgodnie z dalszymi instrukcjami na platformie.\n\n";
    // Ends in a blank with no line end, so the awaited key press comes on the same line.
    case Text::press_any_key: return "Naciśnij dowolny klawisz aby zamknąć program. ";
    case Text::not_a_number:
        return "To nie jest liczba. Wpisz wartość cyframi, z kropką dziesiętną - np. 34.5\n\n";
    case Text::decimal_comma:
        return "Użyj kropki dziesiętnej zamiast przecinka - np. 34.5 zamiast 34,5.\nWpisz ponownie\n\n";
    case Text::not_an_integer: return "To nie jest liczba całkowita. Wpisz ponownie\n\n";
    // Begins with a line end, since the input can end right after a label, which has none.
    case Text::input_ended: return "\nDane wejściowe się skończyły - program kończy pracę.\n";
    }
    // Reached only by a key the switch lacks; the empty view writes nothing rather than failing.
    return {};
}

// Each text keeps the Polish one's layout: its line ends in the same places, the same
// trailing blanks, the same labels. Where the Polish says something the program no longer
// does (it never hangs on a comma), the English says what it does.
std::string_view english(Text key)
{
    // Same keys and same case order as polish; a key added to Text needs a case in both.
    switch (key) {
    case Text::title: return "Program checking the calculations for exercise no. 2 - X-ray spectrometry\n";
    // Same version literal as the Polish line, so both languages show one version string.
    case Text::version: return "Version " C2_VERSION " \n";
    case Text::credit: return "Physics lab calculation check: the X-ray spectrum and the element of the anode \n\n";
    case Text::data_intro: return "Enter your readings for the calculations below (U, Theta_d, Theta_alfa, Theta_beta)\n\n";
    case Text::decimal_point_warning:
        return "NOTE: use a decimal point, not a comma - e.g. 34.5, not 34,5.\n"
               "A number with a decimal comma is refused.\n\n";
    case Text::label_U: return "U = ";
    case Text::nl: return "\n";
    case Text::U_too_high: return "The maximum voltage of our apparatus is 35 kV\nEnter it again\n\n";
    case Text::U_too_low: return "The voltage is too low.\nEnter it again \n\n";
    case Text::label_Theta_d: return "Theta_d = ";
    case Text::Theta_d_implausible: return "Such a value is unlikely at a tube voltage of ";
    case Text::kV_unit: return " [kV]\n";
    case Text::enter_again: return "Enter it again \n\n";
    case Text::label_Theta_alfa: return "Theta_alfa = ";
    case Text::looks_like_beta: return "This is probably the angle of the K-beta line.\n";
    case Text::alfa_angle_larger:
        return "The K-alpha line is seen at a larger angle than K-beta "
               "(lower energy, so a longer wavelength)\n";
    case Text::angle_invalid: return "That angle is not valid.\nEnter it again\n\n";
    case Text::label_Theta_beta: return "Theta_beta = ";
    case Text::looks_like_alfa: return "This is probably the angle of the K-alpha line.\n";
    case Text::beta_angle_smaller:
        return "The K-beta line is seen at a smaller angle than K-alpha "
               "(higher energy, so a shorter wavelength)\n";
    case Text::results_intro: return "\nGood, now the results of your calculations. \n\n";
    case Text::ask_Lambda_min: return "Enter the short-wavelength limit in picometres: \n\n";
    case Text::label_Lambda_min: return "Lambda_min [pm] = ";
    case Text::nl2: return "\n\n";
    case Text::wrong_4_places:
        return "The result is wrong or not precise enough. \n\n"
               "Check your calculations, or give the result to 4 decimal places\n\n";
    case Text::correct: return "Correct. \n\n";
    case Text::ask_d: return "Enter the interplanar spacing of the crystal in picometres: \n\n";
    case Text::label_d: return "d [pm] = ";
    case Text::negative_d: return "A negative spacing? :)\n\n";
    case Text::calc_in_rad: return "Your calculator takes the argument of trigonometric functions in radians. \n";
    case Text::switch_rad_to_deg: return "Switch your calculator from radians to degrees (RAD->DEG)\n\n";
    case Text::calc_in_grad: return "Your calculator takes the argument of trigonometric functions in grads. \n";
    case Text::switch_grad_to_deg: return "Switch your calculator from grads to degrees (GRAD->DEG)\n\n";
    case Text::correct_to_lines: return "Correct. Now on to the characteristic lines\n\n";
    case Text::ask_Lambda_alfa: return "Enter the wavelength of the K-alpha line in picometres\n\n";
    case Text::label_Lambda_alfa: return "Lambda_alfa [pm] = ";
    case Text::good_ask_Lambda_beta: return "Good. Now enter the wavelength of the K-beta line in picometres\n\n";
    case Text::label_Lambda_beta: return "Lambda_beta [pm] = ";
    case Text::correct_to_fJ: return "Correct. Now on to the photon energies in femtojoules (10^-15 [J])\n\n";
    case Text::ask_EJ_alfa: return "Enter the photon energy of the K-alpha line in femtojoules\n\n";
    case Text::label_EJ_alfa: return "EJ_alfa [fJ] = ";
    case Text::good: return "Good. \n\n";
    case Text::ask_EJ_beta: return "Enter the photon energy of the K-beta line in femtojoules\n\n";
    case Text::label_EJ_beta: return "EJ_beta [fJ] = ";
    case Text::very_good_to_eV: return "Very good. Only the energies in electronvolts [eV] are left \n\n";
    case Text::ask_E_alfa: return "Enter the photon energy of the K-alpha line in electronvolts\n\n";
    case Text::label_E_alfa: return "E_alfa [eV] = ";
    case Text::wrong_1_eV:
        return "The result is wrong or not precise enough. \n\n"
               "Check your calculations, or give the result to the nearest electronvolt\n\n";
    case Text::ask_E_beta: return "Enter the photon energy of the K-beta line in electronvolts\n\n";
    case Text::label_E_beta: return "E_beta [eV] = ";
    case Text::all_correct: return "Very good - your calculations are correct!\n\n";
    case Text::ask_Z: return "So which element is the anode made of? Enter its atomic number\n\n";
    case Text::label_Z: return "Z = ";
    case Text::Z_hint:
        return "Compare the neighbouring elements - their melting points and thermal "
               "conductivities - and enter it again.\n\n";
    case Text::bravo: return "WELL DONE! Now follow the further instructions on the course platform.\n\n";
    case Text::press_any_key: return "Press any key to close the program. ";
    case Text::not_a_number: return "That is not a number. Type the value in digits, with a decimal point - e.g. 34.5\n\n";
    case Text::decimal_comma:
        return "Use a decimal point instead of a comma - e.g. 34.5, not 34,5.\nEnter it again\n\n";
    case Text::not_an_integer: return "That is not a whole number. Enter it again\n\n";
    case Text::input_ended: return "\nThe input has ended - the program stops.\n";
    }
    // As in polish, the empty view is the answer for a key with no case.
    return {};
}

// One catalogue per language, in the order of Language.
constexpr std::array catalogues{polish, english};

}  // namespace

// Language::pl is 0 and picks polish, Language::en is 1 and picks english; the array holds exactly
// these two, as language_count says.
std::string_view text_of(Text key, Language language)
{
    // For example text_of(Text::label_U, Language::en) calls catalogues[1], that is english, and
    // gets "U = "; the default language gives the Polish wording.
    return catalogues[static_cast<std::size_t>(language)](key);
}

}  // namespace console
