#include "reading/reading_catalogue.h"

#include "reading/reading_page.h"

#include <array>

namespace reading {

namespace {

struct Entry {
    const char* className;
    NumberWordSlots numberWords;
};

// Every reading page's page buttons switch between its two question pages,
// so the ten differ only in the size of their number-word tables.
constexpr std::array<Entry, 10> kCatalogue = {{
    {"Form45", NumberWordSlots::Eleven},    // P53
    {"Form46", NumberWordSlots::Eleven},    // P54
    {"Form47", NumberWordSlots::TwentyOne}, // P55
    {"Form48", NumberWordSlots::TwentyOne}, // P56
    {"Form49", NumberWordSlots::TwentyOne}, // P57
    {"Form50", NumberWordSlots::TwentyOne}, // P58
    {"Form51", NumberWordSlots::TwentyOne}, // P59
    {"Form52", NumberWordSlots::Eleven},    // P60
    {"Form53", NumberWordSlots::Eleven},    // P61
    {"Form54", NumberWordSlots::Eleven},    // P62
}};

} // namespace

std::optional<NumberWordSlots> numberWordSlots(const QString& className)
{
    for (const Entry& entry : kCatalogue) {
        if (className == QLatin1String(entry.className))
            return entry.numberWords;
    }
    return std::nullopt;
}

QStringList readingClassNames()
{
    QStringList names;
    for (const Entry& entry : kCatalogue)
        names << QString::fromLatin1(entry.className);
    return names;
}

std::unique_ptr<pages::WorksheetPage> makeReadingPage(const QString& className)
{
    const std::optional<NumberWordSlots> size = numberWordSlots(className);
    if (!size)
        return nullptr;
    return std::make_unique<ReadingPage>(className, *size);
}

} // namespace reading
