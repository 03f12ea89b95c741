#pragma once
// The parents' page and the rest screen in the nine languages. The page speaks to a grown-up,
// so it is written, not spoken; the rest screen's spoken line is a narration ("rest_time").
#include <vector>

#include "localization/translation.h"

namespace scenes::parents {

using Texts = std::vector<TextTranslation>;

// In the order of the program's languages: es, en, de, fr, pt, la, ru, it, ko.
inline Texts T(const char* es, const char* en, const char* de, const char* fr, const char* pt,
               const char* la, const char* ru, const char* it, const char* ko) {
    return {{"es", es}, {"en", en}, {"de", de}, {"fr", fr}, {"pt", pt},
            {"la", la}, {"ru", ru}, {"it", it}, {"ko", ko}};
}

inline const Texts kTitle =
    T("Para madres y padres", "For parents", "Für Eltern", "Pour les parents", "Para os pais",
      "Para mamá y papá", "Для родителей", "Per i genitori", "부모님께");

inline const Texts kTabProgress = T("Progreso", "Progress", "Fortschritt", "Progrès", "Progresso",
                                    "Progreso", "Успехи", "Progressi", "진행 상황");
inline const Texts kTabSound =
    T("Sonido", "Sound", "Ton", "Son", "Som", "Sonido", "Звук", "Suono", "소리");
inline const Texts kTabPlayTime =
    T("Tiempo de juego", "Play time", "Spielzeit", "Temps de jeu", "Tempo de jogo",
      "Tiempo de juego", "Время игры", "Tempo di gioco", "놀이 시간");
inline const Texts kTabLock =
    T("Bloqueo infantil", "Child lock", "Kindersperre", "Verrou enfant", "Bloqueio infantil",
      "Bloqueo para niños", "Защита от детей", "Blocco bambini", "어린이 잠금");
inline const Texts kTabFresh =
    T("Empezar de nuevo", "Fresh start", "Neu anfangen", "Recommencer", "Recomeçar",
      "Empezar de nuevo", "Начать заново", "Ricominciare", "새로 시작");
inline const Texts kTabMore =
    T("Idioma y privacidad", "Language & privacy", "Sprache & Datenschutz", "Langue et vie privée",
      "Língua e privacidade", "Idioma y privacidad", "Язык и приватность", "Lingua e privacy",
      "언어와 개인정보");

inline const Texts kWins = T("{n} ganadas", "{n} won", "{n} gewonnen", "{n} gagnées", "{n} ganhas",
                             "{n} ganadas", "побед: {n}", "{n} vinte", "{n}번 성공");
inline const Texts kFinalGame = T("El arcoíris", "The rainbow", "Der Regenbogen", "L'arc-en-ciel",
                                  "O arco-íris", "El arcoíris", "Радуга", "L'arcobaleno", "무지개");

inline const Texts kMusic =
    T("Música", "Music", "Musik", "Musique", "Música", "Música", "Музыка", "Musica", "음악");
inline const Texts kVoice =
    T("Voz", "Voice", "Stimme", "Voix", "Voz", "Voz", "Голос", "Voce", "목소리");
inline const Texts kEffects = T("Efectos", "Effects", "Effekte", "Effets", "Efeitos", "Efectos",
                                "Эффекты", "Effetti", "효과음");
inline const Texts kSoundHint =
    T("La música baja sola mientras habla la voz.",
      "The music goes down by itself while the voice speaks.",
      "Die Musik wird von selbst leiser, während die Stimme spricht.",
      "La musique baisse d'elle-même pendant que la voix parle.",
      "A música baixa sozinha enquanto a voz fala.", "La música baja sola mientras habla la voz.",
      "Музыка сама становится тише, пока говорит голос.",
      "La musica si abbassa da sola mentre parla la voce.",
      "목소리가 말하는 동안 음악은 저절로 작아져요.");

inline const Texts kLimitTitle =
    T("Tiempo de juego al día", "Play time a day", "Spielzeit pro Tag", "Temps de jeu par jour",
      "Tempo de jogo por dia", "Tiempo de juego por día", "Время игры в день",
      "Tempo di gioco al giorno", "하루 놀이 시간");
inline const Texts kLimitOff = T("Sin límite", "No limit", "Unbegrenzt", "Illimité", "Sem limite",
                                 "Sin límite", "Без ограничений", "Nessun limite", "제한 없음");
inline const Texts kMinutes = T("{n} min", "{n} min", "{n} Min.", "{n} min", "{n} min", "{n} min",
                                "{n} мин", "{n} min", "{n}분");
inline const Texts kPlayedToday =
    T("Hoy: {n} min de juego", "Today: {n} min played", "Heute: {n} Min. gespielt",
      "Aujourd'hui : {n} min de jeu", "Hoje: {n} min de jogo", "Hoy: {n} min de juego",
      "Сегодня сыграно: {n} мин", "Oggi: {n} min di gioco", "오늘 논 시간: {n}분");
inline const Texts kLimitHint = T(
    "Al acabarse, el juego termina y aparece una pantalla de descanso hasta que un adulto "
    "responde.",
    "When it runs out, the game ends and a rest screen stays until a grown-up answers.",
    "Ist sie um, endet das Spiel, und ein Ruhebildschirm bleibt, bis ein Erwachsener antwortet.",
    "Une fois écoulé, le jeu se termine et un écran de repos reste jusqu'à la réponse d'un adulte.",
    "Quando acaba, o jogo termina e fica um ecrã de descanso até um adulto responder.",
    "Al acabarse, el juego termina y queda una pantalla de descanso hasta que responda un adulto.",
    "Когда время выйдет, игра закончится, и экран отдыха останется, пока не ответит взрослый.",
    "Quando finisce, il gioco termina e resta una schermata di riposo finché un adulto risponde.",
    "시간이 다 되면 게임이 끝나고, 어른이 답할 때까지 쉬는 화면이 나와요.");

inline const Texts kLockOn =
    T("El bloqueo está activado", "The lock is on", "Die Sperre ist an", "Le verrou est activé",
      "O bloqueio está ligado", "El bloqueo está activado", "Защита включена", "Il blocco è attivo",
      "잠금이 켜져 있어요");
inline const Texts kLockOff =
    T("El bloqueo está desactivado", "The lock is off", "Die Sperre ist aus",
      "Le verrou est désactivé", "O bloqueio está desligado", "El bloqueo está desactivado",
      "Защита выключена", "Il blocco è spento", "잠금이 꺼져 있어요");
inline const Texts kLockHint = T(
    "Con el bloqueo, las teclas no terminan los juegos, Escape en la entrada pide esta prueba y el "
    "botón de volver se mantiene pulsado un segundo.",
    "With the lock on, keys do not end or solve a game, Escape in the lobby asks this test, and "
    "the back button must be held for a second.",
    "Mit Sperre beenden oder lösen Tasten kein Spiel, Escape in der Lobby fragt diesen Test, und "
    "die Zurück-Taste muss eine Sekunde gehalten werden.",
    "Avec le verrou, les touches ne terminent ni ne résolvent un jeu, Échap à l'accueil demande ce "
    "test et le bouton retour se maintient une seconde.",
    "Com o bloqueio, as teclas não terminam nem resolvem um jogo, Escape na entrada pede este "
    "teste "
    "e o botão de voltar tem de ser premido um segundo.",
    "Con el bloqueo, las teclas no terminan ni resuelven un juego, Escape en la entrada pide esta "
    "prueba y el botón de regresar se mantiene presionado un segundo.",
    "С защитой клавиши не завершают и не решают игру, Escape в лобби спрашивает эту проверку, а "
    "кнопку «назад» нужно удерживать секунду.",
    "Con il blocco, i tasti non finiscono né risolvono un gioco, Esc nell'ingresso chiede questa "
    "prova e il tasto indietro va tenuto premuto un secondo.",
    "잠금을 켜면 키로 게임을 끝내거나 풀 수 없고, 로비에서 Esc를 누르면 이 확인을 묻고, 뒤로 "
    "버튼은 1초 동안 눌러야 해요.");

inline const Texts kFreshHint = T(
    "Borra todo el progreso y empieza como la primera vez. Se guarda una copia del perfil anterior "
    "en la carpeta de partidas.",
    "Erase all progress and start as on the first day. A copy of the old profile is kept in the "
    "save folder.",
    "Löscht den ganzen Fortschritt und beginnt wie am ersten Tag. Eine Kopie des alten Profils "
    "bleibt im Speicherordner.",
    "Efface tous les progrès et recommence comme au premier jour. Une copie de l'ancien profil est "
    "gardée dans le dossier des sauvegardes.",
    "Apaga todo o progresso e começa como no primeiro dia. Fica uma cópia do perfil antigo na "
    "pasta de gravações.",
    "Borra todo el progreso y empieza como el primer día. Se guarda una copia del perfil anterior "
    "en la carpeta de partidas.",
    "Стирает все успехи и начинает как в первый день. Копия старого профиля остаётся в папке "
    "сохранений.",
    "Cancella tutti i progressi e ricomincia come il primo giorno. Una copia del vecchio profilo "
    "resta nella cartella dei salvataggi.",
    "모든 진행 상황을 지우고 처음처럼 시작해요. 예전 프로필의 사본은 저장 폴더에 남아요.");
inline const Texts kFreshButton =
    T("Borrar el progreso", "Erase progress", "Fortschritt löschen", "Effacer les progrès",
      "Apagar o progresso", "Borrar el progreso", "Стереть успехи", "Cancella i progressi",
      "진행 상황 지우기");
inline const Texts kFreshAsk =
    T("¿Borrar todo el progreso?", "Erase all progress?", "Den ganzen Fortschritt löschen?",
      "Effacer tous les progrès ?", "Apagar todo o progresso?", "¿Borrar todo el progreso?",
      "Стереть все успехи?", "Cancellare tutti i progressi?", "모든 진행 상황을 지울까요?");
inline const Texts kYes =
    T("Sí, borrar", "Yes, erase", "Ja, löschen", "Oui, effacer", "Sim, apagar", "Sí, borrar",
      "Да, стереть", "Sì, cancella", "네, 지워요");
inline const Texts kNo = T("No", "No", "Nein", "Non", "Não", "No", "Нет", "No", "아니요");
inline const Texts kFreshFailed =
    T("No se pudo guardar la copia; no se ha borrado nada.",
      "The copy could not be kept, so nothing was erased.",
      "Die Kopie konnte nicht angelegt werden; nichts wurde gelöscht.",
      "La copie n'a pas pu être gardée : rien n'a été effacé.",
      "Não foi possível guardar a cópia; nada foi apagado.",
      "No se pudo guardar la copia; no se borró nada.",
      "Не удалось сохранить копию, поэтому ничего не стёрто.",
      "Non è stato possibile tenere la copia: non è stato cancellato nulla.",
      "사본을 남길 수 없어서 아무것도 지우지 않았어요.");

inline const Texts kLanguage =
    T("Cambiar el idioma", "Change the language", "Sprache wechseln", "Changer de langue",
      "Mudar de língua", "Cambiar el idioma", "Сменить язык", "Cambia lingua", "언어 바꾸기");
inline const Texts kPrivacy =
    T("Política de privacidad", "Privacy policy", "Datenschutz", "Politique de confidentialité",
      "Política de privacidade", "Política de privacidad", "Политика конфиденциальности",
      "Informativa sulla privacy", "개인정보 처리방침");

inline const Texts kRest = T("¡A descansar!", "Time to rest!", "Zeit zum Ausruhen!",
                             "C'est l'heure du repos !", "Hora de descansar!", "¡A descansar!",
                             "Пора отдохнуть!", "È ora di riposare!", "쉴 시간이에요!");
inline const Texts kRestParents = T("Adultos", "Grown-ups", "Erwachsene", "Adultes", "Adultos",
                                    "Adultos", "Взрослым", "Adulti", "어른");

}  // namespace scenes::parents
