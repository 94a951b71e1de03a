/*
 * Ties each type-in page class name to the checking mode its answers are judged by, and makes a
 * page only for a name it knows. One constant table holds the pairs in catalogue order. The mode
 * lookup searches the table, the name list walks it in the same order, and page making goes
 * through the lookup. A name missing from the table therefore has no mode and gets no page.
 */
#include "pages/typein_catalogue.h"

#include <utility>

namespace pages {

namespace {

// One catalogue row. The class name is a plain literal, read as Latin-1 wherever it is compared or
// turned into a QString.
struct TypeInClass {
    const char* className;
    CheckingMode mode;
};

// Every type-in page uses the exact check, except the quizzes that forgive
// one trailing full stop: P66 and P67 let the learner judge, P69 to P71 check.
constexpr TypeInClass kTypeInClasses[] = {
    {"Form1", CheckingMode::ExactCheck},  {"Form2", CheckingMode::ExactCheck},
    {"Form4", CheckingMode::ExactCheck},  {"Form5", CheckingMode::ExactCheck},
    {"Form6", CheckingMode::ExactCheck},  {"Form7", CheckingMode::ExactCheck},
    {"Form8", CheckingMode::ExactCheck},  {"Form9", CheckingMode::ExactCheck},
    {"Form10", CheckingMode::ExactCheck}, {"Form11", CheckingMode::ExactCheck},
    {"Form12", CheckingMode::ExactCheck}, {"Form13", CheckingMode::ExactCheck},
    {"Form14", CheckingMode::ExactCheck}, {"Form15", CheckingMode::ExactCheck},
    {"Form16", CheckingMode::ExactCheck}, {"Form17", CheckingMode::ExactCheck},
    {"Form18", CheckingMode::ExactCheck}, {"Form19", CheckingMode::ExactCheck},
    {"Form20", CheckingMode::ExactCheck}, {"Form21", CheckingMode::ExactCheck},
    {"Form22", CheckingMode::ExactCheck}, {"Form23", CheckingMode::ExactCheck},
    {"Form24", CheckingMode::ExactCheck}, {"Form25", CheckingMode::ExactCheck},
    {"Form26", CheckingMode::ExactCheck}, {"Form27", CheckingMode::ExactCheck},
    {"Form28", CheckingMode::ExactCheck}, {"Form29", CheckingMode::ExactCheck},
    {"Form30", CheckingMode::ExactCheck}, {"Form31", CheckingMode::ExactCheck},
    {"Form32", CheckingMode::ExactCheck}, {"Form33", CheckingMode::ExactCheck},
    {"Form34", CheckingMode::ExactCheck}, {"Form35", CheckingMode::ExactCheck},
    {"Form36", CheckingMode::ExactCheck}, {"Form37", CheckingMode::ExactCheck},
    {"Form38", CheckingMode::ExactCheck}, {"Form39", CheckingMode::ExactCheck},
    {"Form40", CheckingMode::ExactCheck}, {"Form41", CheckingMode::ExactCheck},
    {"Form42", CheckingMode::ExactCheck}, {"Form43", CheckingMode::ExactCheck},
    {"Form44", CheckingMode::ExactCheck},
    {"Form55", CheckingMode::FullStopThenSelfEvaluation},
    {"Form56", CheckingMode::FullStopThenSelfEvaluation},
    {"Form57", CheckingMode::FullStopThenExactCheck},
    {"Form58", CheckingMode::FullStopThenExactCheck},
    {"Form59", CheckingMode::FullStopThenExactCheck},
    {"Form60", CheckingMode::ExactCheck}, {"Form61", CheckingMode::ExactCheck},
    {"Form62", CheckingMode::ExactCheck}, {"Form63", CheckingMode::ExactCheck},
    {"Form64", CheckingMode::ExactCheck},
};

} // namespace

std::optional<CheckingMode> typeInCheckingMode(const QString& className)
{
    // This is a linear search in table order, and the first entry whose name matches exactly,
    // letter case included, gives the mode. An empty or unknown name falls through every entry to
    // nullopt.
    for (const TypeInClass& entry : kTypeInClasses) {
        if (className == QLatin1String(entry.className))
            return entry.mode;
    }
    return std::nullopt;
}

QStringList typeInClassNames()
{
    QStringList names;
    for (const TypeInClass& entry : kTypeInClasses)
        names << QString::fromLatin1(entry.className);
    return names;
}

std::unique_ptr<WorksheetPage> makeTypeInPage(const QString& className)
{
    const std::optional<CheckingMode> mode = typeInCheckingMode(className);
    // An unknown name stops here, before any page object is constructed.
    if (!mode)
        return nullptr;
    // The page receives its own class name with the mode. That name is what it later looks up to
    // find its built-in window description.
    return std::make_unique<WorksheetPage>(className, *mode);
}

} // namespace pages
