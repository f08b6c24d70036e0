#include "message_catalog.hpp"

#include <cstddef>
#include <stdexcept>

namespace kelmocut {

namespace {

struct CatalogEntry {
    MessageKey key;
    std::array<const char16_t*, 3> texts;  // Russian, Kazakh, English
};

// Every text is stored whole; where a message needs a value (a range, a file
// name, a row name) the caller appends it. No text is empty.
// One text per line, in the order Russian, Kazakh, English.
// clang-format off
constexpr CatalogEntry catalogEntries[] = {
    // Commands and the row editor.
    {"new",
     {u"Новый",
      u"Жаңа",
      u"New"}},
    {"open",
     {u"Открыть TSV",
      u"TSV ашу",
      u"Open TSV"}},
    {"save",
     {u"Сохранить TSV",
      u"TSV сақтау",
      u"Save TSV"}},
    {"export",
     {u"Экспорт в CSV",
      u"CSV шығару",
      u"Export CSV"}},
    {"demo",
     {u"Пример",
      u"Үлгі",
      u"Example"}},
    {"add",
     {u"Добавить",
      u"Қосу",
      u"Add"}},
    {"edit",
     {u"Изменить",
      u"Өзгерту",
      u"Edit"}},
    {"delete",
     {u"Удалить",
      u"Жою",
      u"Delete"}},
    {"material",
     {u"Заготовка",
      u"Дайындама",
      u"Stock"}},
    {"mm",
     {u"мм",
      u"мм",
      u"mm"}},
    {"apply",
     {u"Применить",
      u"Қолдану",
      u"Apply"}},
    {"cancel",
     {u"Отмена",
      u"Бас тарту",
      u"Cancel"}},
    {"length",
     {u"Заготовка, мм",
      u"Дайындама, мм",
      u"Stock length, mm"}},
    {"kerfName",
     {u"Пропил, мм",
      u"Кесік ені, мм",
      u"Saw kerf, mm"}},
    // Prompts, file dialogs and the status line.
    {"unsaved",
     {u"Сохранить изменения перед продолжением?",
      u"Жалғастырмас бұрын өзгерістерді сақтау керек пе?",
      u"Save your changes before continuing?"}},
    {"clearUnsaved",
     {u"Продолжить без сохранения пустой таблицы?",
      u"Бос кестені сақтамай жалғастыру керек пе?",
      u"Continue without saving this empty table?"}},
    {"confirm",
     {u"Удалить выбранную строку?",
      u"Таңдалған жолды жою керек пе?",
      u"Delete the selected row?"}},
    {"dataType",
     {u"Таблица TSV",
      u"TSV кестесі",
      u"TSV data"}},
    {"csvType",
     {u"Отчёт CSV",
      u"CSV есебі",
      u"CSV report"}},
    {"saved",
     {u"Файл сохранён",
      u"Файл сақталды",
      u"File saved"}},
    {"loaded",
     {u"Данные загружены",
      u"Деректер жүктелді",
      u"Data loaded"}},
    {"changed",
     {u"Есть несохранённые изменения",
      u"Сақталмаған өзгерістер бар",
      u"Unsaved changes"}},
    {"local",
     {u"Данные хранятся на вашем компьютере",
      u"Деректер компьютеріңізде сақталады",
      u"Data stays on this computer"}},
    {"sample",
     {u"Учебные данные",
      u"Үлгі деректер",
      u"Example data"}},
    {"empty",
     {u"Добавьте первую строку, чтобы получить расчёт.",
      u"Есептеу үшін бірінші жолды қосыңыз.",
      u"Add the first row to calculate the report."}},
    // Failures. The first seven are also the keys the cutting engine answers with.
    {"invalid",
     {u"Проверьте формат и значения в файле TSV.",
      u"TSV файлының пішімі мен мәндерін тексеріңіз.",
      u"Check the format and values in the TSV file."}},
    {"stockSize",
     {u"Длина заготовки должна быть от 1 до 100 000 мм.",
      u"Дайындаманың ұзындығы 1–100 000 мм болуы керек.",
      u"Stock length must be 1 to 100,000 mm."}},
    {"kerf",
     {u"Ширина пропила должна быть от 0 до 50 мм.",
      u"Кесік ені 0–50 мм болуы керек.",
      u"Kerf must be from 0 to 50 mm."}},
    {"name",
     {u"Укажите название длиной до 48 символов.",
      u"Ұзындығы 48 таңбадан аспайтын атауды енгізіңіз.",
      u"Enter a name of up to 48 characters."}},
    {"repeat",
     {u"Это название или код уже есть в таблице.",
      u"Бұл атау немесе код кестеде бар.",
      u"This name or ID already exists."}},
    {"piece",
     {u"Деталь длиннее заготовки. Уменьшите её длину или выберите другую заготовку.",
      u"Бөлшек дайындамадан ұзын. Ұзындығын азайтыңыз немесе басқа дайындама таңдаңыз.",
      u"The part exceeds the stock length. Shorten it or use longer stock."}},
    {"pieceCount",
     {u"В одном расчёте допускается до 1 000 деталей.",
      u"Бір есепте 1 000 бөлшекке дейін бола алады.",
      u"A plan can have up to 1,000 pieces."}},
    {"numbers",
     {u"Введите целое число в диапазоне",
      u"Бүтін санды осы аралықта енгізіңіз",
      u"Enter a whole number in the range"}},
    {"limit",
     {u"Достигнут предел строк в таблице.",
      u"Кестедегі жол саны шегіне жетті.",
      u"The table is full."}},
    {"read",
     {u"Не удалось прочитать файл. Выберите таблицу TSV в кодировке UTF-8 размером до 2 МБ.",
      u"Файл ашылмады. UTF-8 пішіміндегі 2 МБ-қа дейінгі TSV кестесін таңдаңыз.",
      u"Cannot read the file. Choose a UTF-8 TSV file up to 2 MB."}},
    {"write",
     {u"Не удалось записать файл. Проверьте доступ к папке и закройте файл в других программах.",
      u"Файлды сақтау мүмкін болмады. Қалта рұқсаттарын тексеріп, файлды басқа бағдарламаларда жабыңыз.",
      u"Cannot save. Check folder permissions and close the file in other applications."}},
    // Painted texts and headers.
    {"cutHint",
     {u"Сначала размещаются длинные детали. Пропил учитывается между соседними деталями.",
      u"Алдымен ұзын бөлшектер қойылады. Кесік ені көршілес бөлшектер арасында ескеріледі.",
      u"Longer pieces are placed first. Kerf is counted between adjacent pieces."}},
    {"tableHint",
     {u"Двойной щелчок по строке — редактирование",
      u"Өзгерту үшін жолды екі рет басыңыз",
      u"Double-click a row to edit"}},
    {"usage",
     {u"Полоса показывает занятую часть заготовки",
      u"Жолақ пайдаланылған бөлікті көрсетеді",
      u"The bar shows how much stock is used"}},
    {"used",
     {u"Заполнение",
      u"Қолданылуы",
      u"Utilisation"}},
    // The plan with the fewest bars. Where a text needs a number or the
    // shortcut's name, the caller appends them: "bound" and "fewerBars" are
    // followed by a number of bars, "showBest" and "showFirst" follow the
    // shortcut's name; "fewest" names the plan in the menu, the header's
    // hint (before "proven" or "bound") and the cut list's note.
    {"fewest",
     {u"Наименьшее число заготовок",
      u"Дайындаманың ең аз саны",
      u"Fewest stock bars"}},
    {"proven",
     {u"Раскроя с меньшим числом заготовок нет.",
      u"Дайындамасы азырақ пішу жоқ.",
      u"No plan has fewer bars."}},
    {"bound",
     {u"Заготовок в любом раскрое не меньше",
      u"Кез келген пішуде дайындама саны кемінде",
      u"No plan can have fewer bars than"}},
    {"fewerBars",
     {u"Заготовок может быть меньше",
      u"Дайындама азырақ болуы мүмкін",
      u"Fewer stock bars will do"}},
    {"showBest",
     {u"показывает раскрой",
      u"пішуді көрсетеді",
      u"shows the plan"}},
    {"showFirst",
     {u"возвращает первый раскрой",
      u"алғашқы пішуді қайтарады",
      u"shows the first plan again"}},
    {"searching",
     {u"Идёт поиск раскроя с наименьшим числом заготовок",
      u"Дайындамасы ең аз пішу ізделуде",
      u"Searching for the plan with the fewest stock bars"}},
    // The language box has no caption on the screen; a screen reader names
    // it with this.
    {"language",
     {u"Язык",
      u"Тіл",
      u"Language"}},
    // Printing. "print" is the system menu's item (the shortcut's name
    // follows it after a tab). On the pages, "page" and "pageOf" frame the
    // page number and the number of pages ("Page 2 of 5"); "bar" heads the
    // entry of a single bar and "bars" that of a run of equal bars, each
    // followed by the bars' numbers.
    {"print",
     {u"Печать…",
      u"Басып шығару…",
      u"Print…"}},
    {"noPrinter",
     {u"Принтер не установлен. Установите принтер, чтобы напечатать раскрой.",
      u"Принтер орнатылмаған. Пішуді басып шығару үшін принтер орнатыңыз.",
      u"No printer is installed. Install a printer to print the plan."}},
    {"printFailed",
     {u"Не удалось напечатать раскрой. Проверьте принтер и попробуйте ещё раз.",
      u"Пішуді басып шығару мүмкін болмады. Принтерді тексеріп, қайталап көріңіз.",
      u"Cannot print the plan. Check the printer and try again."}},
    {"page",
     {u"Страница",
      u"Бет",
      u"Page"}},
    {"pageOf",
     {u"из",
      u"/",
      u"of"}},
    {"bar",
     {u"Заготовка",
      u"Дайындама",
      u"Bar"}},
    {"bars",
     {u"Заготовки",
      u"Дайындамалар",
      u"Bars"}},
};
// clang-format on

MessageCatalog buildCatalog() {
    MessageCatalog catalog;
    for (const CatalogEntry& entry : catalogEntries) {
        catalog.emplace(entry.key.text(),
                        std::array<std::u16string, 3>{entry.texts[0], entry.texts[1], entry.texts[2]});
    }
    return catalog;
}

std::array<LanguageRecord, 3> buildRecords() {
    return {{
        {
            u"Раскрой заготовок",
            u"Карта раскроя",
            u"Детали",
            {u"Деталь", u"Длина, мм", u"Количество"},
            {u"№", u"Детали", u"Занято, мм", u"Остаток, мм"},
            {u"Заготовок", u"Деталей", u"Пропилы, мм", u"Остаток, мм"},
            "6000\t3\nСтойка\t2450\t4\nПоперечина\t1120\t6\nПланка\t680\t5\n",
        },
        {
            u"Дайындамаларды пішу",
            u"Пішу картасы",
            u"Бөлшектер",
            {u"Бөлшек", u"Ұзындығы, мм", u"Саны"},
            {u"№", u"Бөлшектер", u"Жұмсалды, мм", u"Қалдық, мм"},
            {u"Дайындама", u"Бөлшектер", u"Кесіктер, мм", u"Қалдық, мм"},
            "6000\t3\nТірек\t2450\t4\nКөлденең тірек\t1120\t6\nТақтайша\t680\t5\n",
        },
        {
            u"Cutting planner",
            u"Cut list",
            u"Parts",
            {u"Part", u"Length, mm", u"Quantity"},
            {u"No.", u"Parts", u"Used, mm", u"Offcut, mm"},
            {u"Stock bars", u"Pieces", u"Kerf loss, mm", u"Offcuts, mm"},
            "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n",
        },
    }};
}

// Both tables are built on first use and never change afterwards. The
// references below make that first use happen during static initialisation,
// before main and before any window exists, so no later reader pays for it.
[[maybe_unused]] const MessageCatalog& catalogAtStart = messageCatalog();
[[maybe_unused]] const std::array<LanguageRecord, 3>& recordsAtStart = languageRecords();

}  // namespace

const MessageCatalog& messageCatalog() {
    static const MessageCatalog catalog = buildCatalog();
    return catalog;
}

const std::u16string& localText(MessageKey key) { return lookupText(key.text()); }

const std::u16string& lookupText(std::string_view key) {
    const MessageCatalog& catalog = messageCatalog();
    // Exact, case-sensitive match only: a wrong key is a programming error,
    // not something to paper over with another language or the key itself.
    const auto found = catalog.find(key);
    if (found == catalog.end()) {
        throw std::out_of_range("message key not in the catalog");
    }
    return found->second[static_cast<std::size_t>(currentLanguage())];
}

const std::array<LanguageRecord, 3>& languageRecords() {
    static const std::array<LanguageRecord, 3> records = buildRecords();
    return records;
}

const LanguageRecord& currentRecord() { return languageRecords()[static_cast<std::size_t>(currentLanguage())]; }

}  // namespace kelmocut
