#include "access_keys.hpp"

#include <array>

#include "command_ids.hpp"

namespace kelmocut::window {

namespace {

struct ButtonKeys {
    int commandId;
    std::array<char16_t, 3> letters;  // Russian, Kazakh, English
};

// The letter a caption starts with where it can; the first free one of its
// word where two captions start alike (Example and Export, Edit; in Kazakh
// Жаңа and Жою). The shortcuts' letters are kept where they are the
// caption's own: N, O, S, E.
constexpr ButtonKeys buttonKeys[] = {
    {newDocumentCommand, {u'Н', u'Ж', u'N'}},   // Новый, Жаңа, New
    {openCommand, {u'О', u'а', u'O'}},          // Открыть TSV, TSV ашу, Open TSV
    {saveCommand, {u'С', u'с', u'S'}},          // Сохранить TSV, TSV сақтау, Save TSV
    {exampleCommand, {u'П', u'Ү', u'x'}},       // Пример, Үлгі, Example
    {exportCsvCommand, {u'Э', u'ш', u'p'}},     // Экспорт в CSV, CSV шығару, Export CSV
    {stockAndKerfCommand, {u'З', u'Д', u't'}},  // Заготовка, Дайындама, Stock
    {addRowCommand, {u'Д', u'Қ', u'A'}},        // Добавить, Қосу, Add
    {editRowCommand, {u'И', u'Ө', u'E'}},       // Изменить, Өзгерту, Edit
    {deleteRowCommand, {u'У', u'о', u'D'}},     // Удалить, Жою, Delete
};

// Name, length, quantity: Деталь, Длина, Количество; Бөлшек, Ұзындығы,
// Саны; Part, Length, Quantity.
constexpr std::array<std::array<char16_t, 3>, 3> pieceFieldKeys{{
    {u'Д', u'Б', u'P'},
    {u'л', u'Ұ', u'L'},
    {u'К', u'С', u'Q'},
}};

// Stock length and kerf: Заготовка, Пропил; Дайындама, Кесік ені; Stock
// length, Saw kerf.
constexpr std::array<std::array<char16_t, 3>, 2> stockFieldKeys{{
    {u'З', u'Д', u'S'},
    {u'П', u'К', u'k'},
}};

bool knownLanguage(UiLanguage language) { return language >= russian && language <= english; }

}  // namespace

std::u16string withAccessKey(std::u16string_view text, std::optional<char16_t> letter) {
    std::u16string marked;
    marked.reserve(text.size() + 2);
    bool placed = !letter;
    for (const char16_t unit : text) {
        if (!placed && unit == *letter) {
            marked += u'&';
            placed = true;
        }
        if (unit == u'&') marked += u'&';
        marked += unit;
    }
    return marked;
}

std::optional<char16_t> buttonAccessKey(int commandId, UiLanguage language) {
    if (!knownLanguage(language)) return std::nullopt;
    for (const ButtonKeys& keys : buttonKeys) {
        if (keys.commandId == commandId) return keys.letters[static_cast<std::size_t>(language)];
    }
    return std::nullopt;
}

std::optional<char16_t> editorAccessKey(bool editsStock, std::size_t index, UiLanguage language) {
    if (!knownLanguage(language)) return std::nullopt;
    const auto column = static_cast<std::size_t>(language);
    if (editsStock) {
        return index < stockFieldKeys.size() ? std::optional(stockFieldKeys[index][column]) : std::nullopt;
    }
    return index < pieceFieldKeys.size() ? std::optional(pieceFieldKeys[index][column]) : std::nullopt;
}

}  // namespace kelmocut::window
