/*
 * Holds the words of the parents' page and the rest screen as tables that pair a language code
 * with a text. A screen can hand over a whole table for translation and first show a single entry
 * by its position, as rest_scene.cpp does with [1]. The order is therefore part of the contract:
 * Spanish sits at 0, English at 1 and Korean at 8 in every table. Some texts hold {n}, the place
 * of a number; others describe what the program does and must change together with that behaviour.
 */
#pragma once
// The parents' page and the rest screen in the nine languages. The page speaks to a grown-up,
// so it is written, not spoken; the rest screen's spoken line is a narration ("rest_time").
#include <vector>

#include "localization/translation.h"

namespace scenes::parents {

using Texts = std::vector<TextTranslation>;

// One language a line: a line that holds Korean is drawn from the Hangul font, which has no
// accented Latin letters, so no other language shares it. The long lines are texts.
// clang-format off

inline const Texts kTitle = {
    {"es", "Para madres y padres"},
    {"en", "For parents"},
    {"de", "Für Eltern"},
    {"fr", "Pour les parents"},
    {"pt", "Para os pais"},
    {"la", "Para mamá y papá"},
    {"ru", "Для родителей"},
    {"it", "Per i genitori"},
    {"ko", "부모님께"},
};

// The six kTab tables are short names for the sections, kept apart from the texts on the same
// subject further down. Being inline const, each table is one object shared by the source files
// that include this header, and none of them can alter it.
inline const Texts kTabProgress = {
    {"es", "Progreso"},
    {"en", "Progress"},
    {"de", "Fortschritt"},
    {"fr", "Progrès"},
    {"pt", "Progresso"},
    {"la", "Progreso"},
    {"ru", "Успехи"},
    {"it", "Progressi"},
    {"ko", "진행 상황"},
};
// The heading over three separate subjects, kMusic, kVoice and kEffects, so it must stay wide
// enough in meaning to cover them all.
inline const Texts kTabSound = {
    {"es", "Sonido"},
    {"en", "Sound"},
    {"de", "Ton"},
    {"fr", "Son"},
    {"pt", "Som"},
    {"la", "Sonido"},
    {"ru", "Звук"},
    {"it", "Suono"},
    {"ko", "소리"},
};
// Leaves out "a day", which kLimitTitle adds: the section also has room for kPlayedToday, which
// reports time and sets no limit.
inline const Texts kTabPlayTime = {
    {"es", "Tiempo de juego"},
    {"en", "Play time"},
    {"de", "Spielzeit"},
    {"fr", "Temps de jeu"},
    {"pt", "Tempo de jogo"},
    {"la", "Tiempo de juego"},
    {"ru", "Время игры"},
    {"it", "Tempo di gioco"},
    {"ko", "놀이 시간"},
};
// The code "la" holds a second Spanish with its own wording, not Latin. It keeps an entry of its
// own even where both agree; here they differ, "Bloqueo para niños" against "Bloqueo infantil", so
// a change to "es" must not simply be copied over.
inline const Texts kTabLock = {
    {"es", "Bloqueo infantil"},
    {"en", "Child lock"},
    {"de", "Kindersperre"},
    {"fr", "Verrou enfant"},
    {"pt", "Bloqueio infantil"},
    {"la", "Bloqueo para niños"},
    {"ru", "Защита от детей"},
    {"it", "Blocco bambini"},
    {"ko", "어린이 잠금"},
};
// Names the harmless side of the matter, a new beginning, while kFreshButton names what pressing
// it costs.
inline const Texts kTabFresh = {
    {"es", "Empezar de nuevo"},
    {"en", "Fresh start"},
    {"de", "Neu anfangen"},
    {"fr", "Recommencer"},
    {"pt", "Recomeçar"},
    {"la", "Empezar de nuevo"},
    {"ru", "Начать заново"},
    {"it", "Ricominciare"},
    {"ko", "새로 시작"},
};
// Names two subjects at once, matching kLanguage and kPrivacy; a third one would need a new
// wording in each language.
inline const Texts kTabMore = {
    {"es", "Idioma y privacidad"},
    {"en", "Language & privacy"},
    {"de", "Sprache & Datenschutz"},
    {"fr", "Langue et vie privée"},
    {"pt", "Língua e privacidade"},
    {"la", "Idioma y privacidad"},
    {"ru", "Язык и приватность"},
    {"it", "Lingua e privacy"},
    {"ko", "언어와 개인정보"},
};

// The number's place belongs to the translation, so {n} has to be replaced wherever it stands and
// not put in front. With 5 the English reads "5 won" and the Russian "побед: 5", where the colon
// form spares the noun from changing its ending with the number. Korean joins its counting word
// straight to the digits: "5번 성공".
inline const Texts kWins = {
    {"es", "{n} ganadas"},
    {"en", "{n} won"},
    {"de", "{n} gewonnen"},
    {"fr", "{n} gagnées"},
    {"pt", "{n} ganhas"},
    {"la", "{n} ganadas"},
    {"ru", "побед: {n}"},
    {"it", "{n} vinte"},
    {"ko", "{n}번 성공"},
};
// A complete name with its article where the language has one, so it should not be built into a
// sentence that adds another.
inline const Texts kFinalGame = {
    {"es", "El arcoíris"},
    {"en", "The rainbow"},
    {"de", "Der Regenbogen"},
    {"fr", "L'arc-en-ciel"},
    {"pt", "O arco-íris"},
    {"la", "El arcoíris"},
    {"ru", "Радуга"},
    {"it", "L'arcobaleno"},
    {"ko", "무지개"},
};

inline const Texts kMusic = {
    {"es", "Música"},
    {"en", "Music"},
    {"de", "Musik"},
    {"fr", "Musique"},
    {"pt", "Música"},
    {"la", "Música"},
    {"ru", "Музыка"},
    {"it", "Musica"},
    {"ko", "음악"},
};
inline const Texts kVoice = {
    {"es", "Voz"},
    {"en", "Voice"},
    {"de", "Stimme"},
    {"fr", "Voix"},
    {"pt", "Voz"},
    {"la", "Voz"},
    {"ru", "Голос"},
    {"it", "Voce"},
    {"ko", "목소리"},
};
inline const Texts kEffects = {
    {"es", "Efectos"},
    {"en", "Effects"},
    {"de", "Effekte"},
    {"fr", "Effets"},
    {"pt", "Efeitos"},
    {"la", "Efectos"},
    {"ru", "Эффекты"},
    {"it", "Effetti"},
    {"ko", "효과음"},
};
// States that the music is lowered automatically under speech, so that a parent does not take the
// quieter music for a wrong volume setting. If that behaviour goes, this text has to go too.
inline const Texts kSoundHint = {
    {"es", "La música baja sola mientras habla la voz."},
    {"en", "The music goes down by itself while the voice speaks."},
    {"de", "Die Musik wird von selbst leiser, während die Stimme spricht."},
    {"fr", "La musique baisse d'elle-même pendant que la voix parle."},
    {"pt", "A música baixa sozinha enquanto a voz fala."},
    {"la", "La música baja sola mientras habla la voz."},
    {"ru", "Музыка сама становится тише, пока говорит голос."},
    {"it", "La musica si abbassa da sola mentre parla la voce."},
    {"ko", "목소리가 말하는 동안 음악은 저절로 작아져요."},
};

// The hint in kLimitHint leans on the noun used here: the German "Ist sie um" refers back to
// "Spielzeit" and the French "écoulé" agrees with "Temps". Changing the noun means checking the
// grammar of the hint.
inline const Texts kLimitTitle = {
    {"es", "Tiempo de juego al día"},
    {"en", "Play time a day"},
    {"de", "Spielzeit pro Tag"},
    {"fr", "Temps de jeu par jour"},
    {"pt", "Tempo de jogo por dia"},
    {"la", "Tiempo de juego por día"},
    {"ru", "Время игры в день"},
    {"it", "Tempo di gioco al giorno"},
    {"ko", "하루 놀이 시간"},
};
// A full phrase without {n}, for the case that has no number to show; "0 min" from kMinutes would
// read as no play at all.
inline const Texts kLimitOff = {
    {"es", "Sin límite"},
    {"en", "No limit"},
    {"de", "Unbegrenzt"},
    {"fr", "Illimité"},
    {"pt", "Sem limite"},
    {"la", "Sin límite"},
    {"ru", "Без ограничений"},
    {"it", "Nessun limite"},
    {"ko", "제한 없음"},
};
// Keeps the unit inside the translation because its form and spacing differ: 30 gives "30 min" in
// English, "30 Min." in German and "30분", without a space, in Korean.
inline const Texts kMinutes = {
    {"es", "{n} min"},
    {"en", "{n} min"},
    {"de", "{n} Min."},
    {"fr", "{n} min"},
    {"pt", "{n} min"},
    {"la", "{n} min"},
    {"ru", "{n} мин"},
    {"it", "{n} min"},
    {"ko", "{n}분"},
};
// A whole sentence with its own unit, not one assembled from kMinutes, since the word order
// differs: English has "Today: 12 min played", Russian puts the verb before the number. A change
// of unit must be made in both tables.
inline const Texts kPlayedToday = {
    {"es", "Hoy: {n} min de juego"},
    {"en", "Today: {n} min played"},
    {"de", "Heute: {n} Min. gespielt"},
    {"fr", "Aujourd'hui : {n} min de jeu"},
    {"pt", "Hoje: {n} min de jogo"},
    {"la", "Hoy: {n} min de juego"},
    {"ru", "Сегодня сыграно: {n} мин"},
    {"it", "Oggi: {n} min di gioco"},
    {"ko", "오늘 논 시간: {n}분"},
};
// Describes what a parent agrees to by setting a limit: the game is ended, not paused, and only an
// adult's answer takes the rest screen away. The rest scene keeps to this by catching the taps and
// offering a button for grown-ups.
inline const Texts kLimitHint = {
    {"es", "Al acabarse, el juego termina y aparece una pantalla de descanso hasta que un adulto responde."},
    {"en", "When it runs out, the game ends and a rest screen stays until a grown-up answers."},
    {"de", "Ist sie um, endet das Spiel, und ein Ruhebildschirm bleibt, bis ein Erwachsener antwortet."},
    {"fr", "Une fois écoulé, le jeu se termine et un écran de repos reste jusqu'à la réponse d'un adulte."},
    {"pt", "Quando acaba, o jogo termina e fica um ecrã de descanso até um adulto responder."},
    {"la", "Al acabarse, el juego termina y queda una pantalla de descanso hasta que responda un adulto."},
    {"ru", "Когда время выйдет, игра закончится, и экран отдыха останется, пока не ответит взрослый."},
    {"it", "Quando finisce, il gioco termina e resta una schermata di riposo finché un adulto risponde."},
    {"ko", "시간이 다 되면 게임이 끝나고, 어른이 답할 때까지 쉬는 화면이 나와요."},
};

// On and off are two complete sentences instead of one with a word put in, because the word that
// changes is built differently in each language, as in "an" and "aus" or "включена" and
// "выключена".
inline const Texts kLockOn = {
    {"es", "El bloqueo está activado"},
    {"en", "The lock is on"},
    {"de", "Die Sperre ist an"},
    {"fr", "Le verrou est activé"},
    {"pt", "O bloqueio está ligado"},
    {"la", "El bloqueo está activado"},
    {"ru", "Защита включена"},
    {"it", "Il blocco è attivo"},
    {"ko", "잠금이 켜져 있어요"},
};
inline const Texts kLockOff = {
    {"es", "El bloqueo está desactivado"},
    {"en", "The lock is off"},
    {"de", "Die Sperre ist aus"},
    {"fr", "Le verrou est désactivé"},
    {"pt", "O bloqueio está desligado"},
    {"la", "El bloqueo está desactivado"},
    {"ru", "Защита выключена"},
    {"it", "Il blocco è spento"},
    {"ko", "잠금이 꺼져 있어요"},
};
// Lists three separate effects of the lock: on the keys during a game, on Escape in the lobby and
// on the back button. The one second is spelled out in words, with no {n}, so a different holding
// time means editing all nine lines. "This test" names no test, so it makes sense only to a reader
// who has already met it.
inline const Texts kLockHint = {
    {"es", "Con el bloqueo, las teclas no terminan los juegos, Escape en la entrada pide esta prueba y el botón de volver se mantiene pulsado un segundo."},
    {"en", "With the lock on, keys do not end or solve a game, Escape in the lobby asks this test, and the back button must be held for a second."},
    {"de", "Mit Sperre beenden oder lösen Tasten kein Spiel, Escape in der Lobby fragt diesen Test, und die Zurück-Taste muss eine Sekunde gehalten werden."},
    {"fr", "Avec le verrou, les touches ne terminent ni ne résolvent un jeu, Échap à l'accueil demande ce test et le bouton retour se maintient une seconde."},
    {"pt", "Com o bloqueio, as teclas não terminam nem resolvem um jogo, Escape na entrada pede este teste e o botão de voltar tem de ser premido um segundo."},
    {"la", "Con el bloqueo, las teclas no terminan ni resuelven un juego, Escape en la entrada pide esta prueba y el botón de regresar se mantiene presionado un segundo."},
    {"ru", "С защитой клавиши не завершают и не решают игру, Escape в лобби спрашивает эту проверку, а кнопку «назад» нужно удерживать секунду."},
    {"it", "Con il blocco, i tasti non finiscono né risolvono un gioco, Esc nell'ingresso chiede questa prova e il tasto indietro va tenuto premuto un secondo."},
    {"ko", "잠금을 켜면 키로 게임을 끝내거나 풀 수 없고, 로비에서 Esc를 누르면 이 확인을 묻고, 뒤로 버튼은 1초 동안 눌러야 해요."},
};

// Makes two promises, that all progress goes and that a copy of the old profile stays in the save
// folder. The second lets a parent undo a mistake by hand, so the place named here must match
// where the copy is written.
inline const Texts kFreshHint = {
    {"es", "Borra todo el progreso y empieza como la primera vez. Se guarda una copia del perfil anterior en la carpeta de partidas."},
    {"en", "Erase all progress and start as on the first day. A copy of the old profile is kept in the save folder."},
    {"de", "Löscht den ganzen Fortschritt und beginnt wie am ersten Tag. Eine Kopie des alten Profils bleibt im Speicherordner."},
    {"fr", "Efface tous les progrès et recommence comme au premier jour. Une copie de l'ancien profil est gardée dans le dossier des sauvegardes."},
    {"pt", "Apaga todo o progresso e começa como no primeiro dia. Fica uma cópia do perfil antigo na pasta de gravações."},
    {"la", "Borra todo el progreso y empieza como el primer día. Se guarda una copia del perfil anterior en la carpeta de partidas."},
    {"ru", "Стирает все успехи и начинает как в первый день. Копия старого профиля остаётся в папке сохранений."},
    {"it", "Cancella tutti i progressi e ricomincia come il primo giorno. Una copia del vecchio profilo resta nella cartella dei salvataggi."},
    {"ko", "모든 진행 상황을 지우고 처음처럼 시작해요. 예전 프로필의 사본은 저장 폴더에 남아요."},
};
inline const Texts kFreshButton = {
    {"es", "Borrar el progreso"},
    {"en", "Erase progress"},
    {"de", "Fortschritt löschen"},
    {"fr", "Effacer les progrès"},
    {"pt", "Apagar o progresso"},
    {"la", "Borrar el progreso"},
    {"ru", "Стереть успехи"},
    {"it", "Cancella i progressi"},
    {"ko", "진행 상황 지우기"},
};
// The question belongs with kYes and kNo. It repeats the verb of kFreshButton, so that the parent
// recognises what was pressed.
inline const Texts kFreshAsk = {
    {"es", "¿Borrar todo el progreso?"},
    {"en", "Erase all progress?"},
    {"de", "Den ganzen Fortschritt löschen?"},
    {"fr", "Effacer tous les progrès ?"},
    {"pt", "Apagar todo o progresso?"},
    {"la", "¿Borrar todo el progreso?"},
    {"ru", "Стереть все успехи?"},
    {"it", "Cancellare tutti i progressi?"},
    {"ko", "모든 진행 상황을 지울까요?"},
};
// The answer repeats the act, "Yes, erase", so that it cannot be taken for a harmless yes. That
// also ties it to kFreshAsk: it would be wrong under any other question.
inline const Texts kYes = {
    {"es", "Sí, borrar"},
    {"en", "Yes, erase"},
    {"de", "Ja, löschen"},
    {"fr", "Oui, effacer"},
    {"pt", "Sim, apagar"},
    {"la", "Sí, borrar"},
    {"ru", "Да, стереть"},
    {"it", "Sì, cancella"},
    {"ko", "네, 지워요"},
};
inline const Texts kNo = {
    {"es", "No"},
    {"en", "No"},
    {"de", "Nein"},
    {"fr", "Non"},
    {"pt", "Não"},
    {"la", "No"},
    {"ru", "Нет"},
    {"it", "No"},
    {"ko", "아니요"},
};
// Sets the order for the erasing: the copy comes first, and if it fails the profile stays
// untouched. Showing this text after anything has been erased would make it untrue.
inline const Texts kFreshFailed = {
    {"es", "No se pudo guardar la copia; no se ha borrado nada."},
    {"en", "The copy could not be kept, so nothing was erased."},
    {"de", "Die Kopie konnte nicht angelegt werden; nichts wurde gelöscht."},
    {"fr", "La copie n'a pas pu être gardée : rien n'a été effacé."},
    {"pt", "Não foi possível guardar a cópia; nada foi apagado."},
    {"la", "No se pudo guardar la copia; no se borró nada."},
    {"ru", "Не удалось сохранить копию, поэтому ничего не стёрто."},
    {"it", "Non è stato possibile tenere la copia: non è stato cancellato nulla."},
    {"ko", "사본을 남길 수 없어서 아무것도 지우지 않았어요."},
};

inline const Texts kLanguage = {
    {"es", "Cambiar el idioma"},
    {"en", "Change the language"},
    {"de", "Sprache wechseln"},
    {"fr", "Changer de langue"},
    {"pt", "Mudar de língua"},
    {"la", "Cambiar el idioma"},
    {"ru", "Сменить язык"},
    {"it", "Cambia lingua"},
    {"ko", "언어 바꾸기"},
};
// German uses the shorter "Datenschutz" where the others say "policy" in full, so the entries are
// labels for the same thing and not word-for-word translations.
inline const Texts kPrivacy = {
    {"es", "Política de privacidad"},
    {"en", "Privacy policy"},
    {"de", "Datenschutz"},
    {"fr", "Politique de confidentialité"},
    {"pt", "Política de privacidade"},
    {"la", "Política de privacidad"},
    {"ru", "Политика конфиденциальности"},
    {"it", "Informativa sulla privacy"},
    {"ko", "개인정보 처리방침"},
};

// The text is drawn on one line at the top of the rest screen, in a box 900 wide, so a longer
// wording gets smaller letters and not a second line.
inline const Texts kRest = {
    {"es", "¡A descansar!"},
    {"en", "Time to rest!"},
    {"de", "Zeit zum Ausruhen!"},
    {"fr", "C'est l'heure du repos !"},
    {"pt", "Hora de descansar!"},
    {"la", "¡A descansar!"},
    {"ru", "Пора отдохнуть!"},
    {"it", "È ora di riposare!"},
    {"ko", "쉴 시간이에요!"},
};
// Sits over a small button in a box 200 wide, hence a single word that addresses the adult and
// leaves out what the button does.
inline const Texts kRestParents = {
    {"es", "Adultos"},
    {"en", "Grown-ups"},
    {"de", "Erwachsene"},
    {"fr", "Adultes"},
    {"pt", "Adultos"},
    {"la", "Adultos"},
    {"ru", "Взрослым"},
    {"it", "Adulti"},
    {"ko", "어른"},
};

// clang-format on

}  // namespace scenes::parents
