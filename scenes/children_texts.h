#pragma once
// The children's chooser and the parents' section that manages the children, in the nine
// languages. The chooser's question is also spoken ("who_is_playing"); the section speaks to a
// grown-up, so it is written only.
#include <vector>

#include "localization/translation.h"

namespace scenes::children {

using Texts = std::vector<TextTranslation>;

// clang-format off
inline const Texts kWhoIsPlaying = {
    {"es", "¿Quién va a jugar?"},
    {"en", "Who is playing?"},
    {"de", "Wer spielt?"},
    {"fr", "Qui joue ?"},
    {"pt", "Quem vai jogar?"},
    {"la", "¿Quién va a jugar?"},
    {"ru", "Кто играет?"},
    {"it", "Chi gioca?"},
    {"ko", "누가 놀아요?"},
};
inline const Texts kTab = {
    {"es", "Niños"},
    {"en", "Children"},
    {"de", "Kinder"},
    {"fr", "Enfants"},
    {"pt", "Crianças"},
    {"la", "Niños"},
    {"ru", "Дети"},
    {"it", "Bambini"},
    {"ko", "아이들"},
};
inline const Texts kAdd = {
    {"es", "Añadir"},
    {"en", "Add"},
    {"de", "Neu"},
    {"fr", "Ajouter"},
    {"pt", "Adicionar"},
    {"la", "Agregar"},
    {"ru", "Добавить"},
    {"it", "Aggiungi"},
    {"ko", "추가"},
};
inline const Texts kRemove = {
    {"es", "Quitar"},
    {"en", "Remove"},
    {"de", "Entfernen"},
    {"fr", "Retirer"},
    {"pt", "Remover"},
    {"la", "Quitar"},
    {"ru", "Убрать"},
    {"it", "Rimuovi"},
    {"ko", "삭제"},
};
inline const Texts kRemoveAsk = {
    {"es", "¿Quitar a este niño? Su progreso se guarda aparte."},
    {"en", "Remove this child? Their progress is kept aside."},
    {"de", "Dieses Kind entfernen? Sein Fortschritt wird aufbewahrt."},
    {"fr", "Retirer cet enfant ? Ses progrès sont mis de côté."},
    {"pt", "Remover esta criança? O progresso fica guardado à parte."},
    {"la", "¿Quitar a este niño? Su progreso se guarda aparte."},
    {"ru", "Убрать этого ребёнка? Его успехи сохранятся отдельно."},
    {"it", "Rimuovere questo bambino? I suoi progressi restano da parte."},
    {"ko", "이 아이를 삭제할까요? 기록은 따로 보관돼요."},
};
// clang-format on

}  // namespace scenes::children
