// The page's own words, in each of its languages (languages.js); the program's are in its
// catalogue. The platform's standing notices (notices.js) are among them.
import { languages } from "./languages.js";

/** @typedef {import("./languages.js").Language} Language */
/** @typedef {import("./notices.js").Notice} Notice */

const pl = {
  name: "Polski", // the language's button
  language: "Język", // with the other languages' own, the buttons' group
  title: "Sprawdzian obliczeń – ćwiczenie nr 2, Rentgenografia",
  log: "Przebieg sprawdzianu",
  hint: "liczba z kropką dziesiętną, Enter zatwierdza",
  controls: "Język i przebieg",
  restart: "Zacznij od nowa",
  progress: "Postęp",
  waiting: "czeka",
  current: "teraz",
  accepted: "przyjęto",
  restored: "Przywrócono Twoją dotychczasową pracę.",
  shortened: "Przywrócono Twoją pracę; przebieg skrócono do przyjętych odpowiedzi.",
  not_saved: "Postęp nie jest zapisywany na platformie: jeśli wyjdziesz, zaczniesz od nowa.",
  result_waiting: "Brak połączenia z platformą: wynik zostanie zapisany, gdy połączenie wróci. Nie zamykaj tej strony.",
  offline: "Brak połączenia z platformą: Twoja praca jest zachowana w tej przeglądarce i zostanie wysłana, gdy połączenie wróci.",
  not_taken: "Platforma nie przyjmuje teraz zapisu: serwer nie odpowiada albo Twoja sesja wygasła. Twoja praca jest zachowana w tej przeglądarce. Jeśli wylogowano Cię, zaloguj się ponownie i otwórz to ćwiczenie jeszcze raz na tym urządzeniu (w tej lub innej karcie): cały przebieg zostanie wtedy wysłany.",
  result_not_taken: "Platforma nie przyjęła wyniku: serwer nie odpowiada albo Twoja sesja wygasła. Wynik jest zachowany w tej przeglądarce. Zaloguj się ponownie, jeśli trzeba, i otwórz to ćwiczenie jeszcze raz na tym urządzeniu (w tej lub innej karcie): cały przebieg zostanie wtedy wysłany.",
  result_sent: "Wynik wysłano na platformę.",
  result_sent_check: "Wynik wysłano na platformę. Aby sprawdzić, że go zapisała, otwórz to ćwiczenie jeszcze raz na tym urządzeniu: brakujące dane zostaną wtedy wysłane ponownie.",
  unkept: "Zapis nie dociera teraz na platformę, a ta przeglądarka nie może zachować Twojej pracy. Nie zamykaj tej strony: to, czego jeszcze nie wysłano, przepadłoby. Strona ponawia wysyłanie.",
  carried: "Platforma otworzyła nowe podejście, więc przeniesiono do niego Twój ukończony przebieg zachowany na tym urządzeniu.",
  result_stored: "Wynik zapisano na tym urządzeniu: aplikacja wyśle go na platformę, gdy będzie połączenie.",
  result_saved: "Wynik zapisano na platformie.",
  preview: "To jest podgląd: nie jest zapisywany ani oceniany. Liczy się tylko ćwiczenie rozpoczęte normalnie.",
  review: "Tryb przeglądu: nic nie jest zapisywane na platformie.",
  from_history: "Ta strona wróciła z historii przeglądarki i może pokazywać dawny stan ćwiczenia, a przeglądarka nie zachowała kopii Twojej pracy: tutaj nic nie jest zapisywane. Otwórz ćwiczenie ponownie ze strony kursu.",
  result_already_saved: "To ćwiczenie jest już ukończone, a jego wynik zapisano na platformie. Tutaj nic nie jest już zapisywane.",
  other_tab: "To ćwiczenie jest otwarte także w innej karcie: zapisuje je tamta karta, a w tej nic nie jest zapisywane.",
  not_all_saved: "Platforma nie przyjęła części zapisu: pokaż tę wiadomość prowadzącemu.",
  closing: "Naciśnij dowolny klawisz lub dotknij ekranu, aby zamknąć program.",
  ended: "Program zakończył pracę. Aby sprawdzić obliczenia jeszcze raz, wybierz „Zacznij od nowa” albo odśwież stronę.",
  ended_early: "Program zakończył pracę z błędem. Wybierz „Zacznij od nowa” albo odśwież stronę.",
  failed: "Wystąpił błąd i program nie działa. Odśwież stronę, aby spróbować jeszcze raz.",
  not_kept: "Ta karta przeglądarki nie może zachować Twojej pracy: po odświeżeniu strony zaczniesz od nowa.",
  switched: "Przełączono na polski; bieżące pytanie: {question}.",
};

/** @typedef {keyof typeof pl} Word */
/** @typedef {Record<Word, string>} Words */

// Every language has every word, and no other language has words: checked when the page
// is type-checked, and, with each word not empty, by tests/web/words.test.mjs.
/** @type {Record<Language, Words>} */
export const words = {
  pl,
  en: {
    name: "English",
    language: "Language",
    title: "Calculation check – exercise no. 2, X-ray spectrometry",
    log: "Transcript of the check",
    hint: "a number with a decimal point, Enter submits",
    controls: "Language and run",
    restart: "Start over",
    progress: "Progress",
    waiting: "waiting",
    current: "now",
    accepted: "accepted",
    restored: "Your work so far has been restored.",
    shortened: "Your work has been restored; the transcript is shortened to the accepted entries.",
    not_saved: "Your progress is not being saved on the platform: if you leave, you will start again.",
    result_waiting: "No connection to the platform: your result will be saved when the connection returns. Do not close this page.",
    offline: "No connection to the platform: your work is kept in this browser and will be sent when the connection returns.",
    not_taken: "The platform is not taking the record now: the server is not answering or your session has ended. Your work is kept in this browser. If you were logged out, log in again and open this exercise again on this device (in this tab or another): the whole run will then be sent.",
    result_not_taken: "The platform has not taken your result: the server is not answering or your session has ended. Your result is kept in this browser. Log in again if needed, and open this exercise again on this device (in this tab or another): the whole run will then be sent.",
    result_sent: "Your result has been sent to the platform.",
    result_sent_check: "Your result has been sent to the platform. To check that it was saved, open this exercise again on this device: anything missing will then be sent again.",
    unkept: "Your record is not reaching the platform now, and this browser cannot keep your work. Do not close this page: what has not been sent yet would be lost. The page keeps trying to send it.",
    carried: "The platform opened a new attempt, so your finished run kept on this device has been carried into it.",
    result_stored: "Your result has been saved on this device: the app will send it to the platform when it is online.",
    result_saved: "Your result has been saved on the platform.",
    preview: "This is a preview: it is neither saved nor graded. Only the exercise started normally counts.",
    review: "Review mode: nothing is recorded on the platform.",
    from_history: "This page came back from the browser's history and may show an old state of the exercise, and the browser kept no copy of your work: nothing is recorded here. Open the exercise again from the course page.",
    result_already_saved: "This exercise is already completed and its result is saved on the platform. Nothing more is recorded here.",
    other_tab: "This exercise is also open in another tab: that tab records it, and nothing is recorded in this one.",
    not_all_saved: "The platform refused part of the record: show this message to your instructor.",
    closing: "Press any key or tap the screen to close the program.",
    ended: "The program has ended. To check your calculations again, choose “Start over” or reload the page.",
    ended_early: "The program ended with an error. Choose “Start over” or reload the page.",
    failed: "An error occurred and the program is not working. Reload the page to try again.",
    not_kept: "This browser tab cannot keep your work: if the page is reloaded, you will start again.",
    switched: "Switched to English; the current question: {question}.",
  },
};

// Every notice a platform may give has its words in every language: a check when the page
// is type-checked.
/** @type {Record<Language, Record<Notice, string>>} */
const worded_notices = words;
void worded_notices;

/**
 * A word in `language`, or, where that language lacks it, in the default one: the status
 * line never goes blank for want of a translation. A word the default lacks too is a fault
 * of the page's, and throws.
 * @param {Word} key
 * @param {Language} language
 */
export function word(key, language) {
  const text = words[language]?.[key] || words[languages[0]][key];
  if (!text) throw new Error(`The page has no words for "${key}"`);
  return text;
}
