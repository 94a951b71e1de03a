// Opening a window offscreen: its description read, the window built and
// shown, up to the end of its first paint. The goal is one frame at 60 Hz,
// 16.7 ms, for the largest built-in window. Without the built-in table a
// large hand-made window stands in: 100 labels and 100 text boxes with five
// 700 x 500 pictures.
#include "designs/build.h"
#include "forms/form.h"
#include "codec_samples.h"
#ifdef WORDHOARD_HAVE_BUILTIN
#include "designs/builtin.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>

namespace {

// One window to open: a label for the report and the stored description bytes.
struct Subject {
    std::string name;
    desc::Bytes bytes;
};

desc::Bytes bmp24(int width, int height)
{
    return codec_samples::bmp(width, height, 0xEE, 0xEE, 0xEE);
}

// The value() call throws when the name is no property of the kind, so a misspelt name stops the
// benchmark at once.
desc::Property prop(desc::Kind kind, const char* name, desc::Value value)
{
    return {desc::codeOf(kind, name).value(), std::move(value)};
}

desc::Bytes handMadeWindow()
{
    using desc::Kind;
    desc::Description d;
    d.window.kind = Kind::Window;
    d.window.name = "Form99";
    d.window.properties = {prop(Kind::Window, "Caption", desc::Text{"P99 - A large window"}),
                           prop(Kind::Window, "BackColor", std::uint32_t(0x00FFFFFF)),
                           prop(Kind::Window, "ClientRect", desc::ClientRect{60, 450, 11880, 8085})};
    // Labels and boxes take alternate tab indexes, label i getting 2i and its box 2i+1, from 0 to
    // 199.
    std::uint16_t tab = 0;
    for (std::uint16_t i = 0; i < 100; ++i) {
        desc::Element label;
        label.kind = Kind::Label;
        label.name = "Label1";
        label.index = i;
        label.properties = {prop(Kind::Label, "Caption", desc::Text{"Question " + std::to_string(i + 1)}),
                            prop(Kind::Label, "Index", i),
                            prop(Kind::Label, "Rect", desc::Rect{std::int16_t(120 + (i / 25) * 2900), std::int16_t(120 + (i % 25) * 300), 1200, 255}),
                            prop(Kind::Label, "TabIndex", tab++)};
        d.window.children.push_back(label);
        desc::Element box;
        box.kind = Kind::TextBox;
        box.name = "Text1";
        box.index = i;
        box.properties = {prop(Kind::TextBox, "Index", i),
                          prop(Kind::TextBox, "Rect", desc::Rect{std::int16_t(1400 + (i / 25) * 2900), std::int16_t(120 + (i % 25) * 300), 1400, 285}),
                          prop(Kind::TextBox, "TabIndex", tab++)};
        d.window.children.push_back(box);
    }
    // Five large overlapping pictures, each shifted by 300 twips across and 200 down from the one
    // before.
    for (int i = 0; i < 5; ++i) {
        desc::Element image;
        image.kind = Kind::Image;
        image.name = "Image" + std::to_string(i + 1);
        image.properties = {prop(Kind::Image, "Picture", desc::Picture{bmp24(700, 500)}),
                            prop(Kind::Image, "Rect", desc::Rect{std::int16_t(i * 300), std::int16_t(i * 200), 10500, 7500})};
        d.window.children.push_back(image);
    }
    return desc::write(d);
}

const Subject& handMade()
{
    // Built once, on first use, and shared by every benchmark that asks for it.
    static const Subject s{"hand-made window: 100 labels, 100 text boxes, five 700 x 500 pictures", handMadeWindow()};
    return s;
}

const Subject& subject()
{
    // Picks the largest description by byte count. The strict comparison keeps the earliest of
    // equal sizes, and an empty table makes at(0) throw, which falls back to the hand-made window.
    static const Subject s = [] {
#ifdef WORDHOARD_HAVE_BUILTIN
        try {
            const auto table = desc::readTable(designs::builtInTable());
            std::size_t largest = 0;
            for (std::size_t i = 1; i < table.descriptions.size(); ++i)
                if (table.descriptions[i].size() > table.descriptions[largest].size())
                    largest = i;
            const desc::Bytes& bytes = table.descriptions.at(largest);
            return Subject{desc::read(bytes).window.name + " (largest built-in window)", bytes};
        } catch (const std::exception& error) {
            std::cerr << "no built-in table (" << error.what() << "); a hand-made window stands in\n";
        }
#endif
        return handMade();
    }();
    return s;
}

// Counts paint events of one window's widgets.
class PaintCounter : public QObject {
public:
    // The filter is installed on the whole application because the paint events go to the child
    // widgets, not to the window itself. The destructor removes it so that no filter outlives its
    // window pointer.
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_)
            ++paints;
        // Returning false lets every event go on to its widget; the filter only counts.
        return false;
    }

private:
    QWidget* window_;
};

void open(benchmark::State& state, const Subject& s)
{
    state.SetLabel(s.name);
    for (auto _ : state) {
        // The clock covers reading, building, loading, showing and the first paint, and nothing
        // after it.
        const auto start = std::chrono::steady_clock::now();
        auto* form = new forms::Form;
        designs::build(desc::read(s.bytes), *form);
        form->load();
        PaintCounter counter(form);
        form->showWindow();
        // One pass of the event loop paints the whole window at once.
        while (counter.paints == 0)
            QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Deleting the window and handling its leftover events happen after the time is taken, so
        // they do not count toward the next iteration.
        delete form;
        QCoreApplication::processEvents();
    }
}

void openWindow(benchmark::State& state) { open(state, subject()); }
void openHandMadeWindow(benchmark::State& state) { open(state, handMade()); }

void buildOnly(benchmark::State& state)
{
    const Subject& s = subject();
    const desc::Description description = desc::read(s.bytes);
    for (auto _ : state) {
        forms::Form form;
        // The form lives on the stack and must not delete itself as well.
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        designs::build(description, form);
    }
}

// Manual time, so only the span measured in open counts. There are 15 repetitions of 5 iterations
// each, and only their aggregates are reported.
BENCHMARK(openWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true)
    ->Iterations(5);
BENCHMARK(openHandMadeWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(15)
    ->ReportAggregatesOnly(true)->Iterations(5);
BENCHMARK(buildOnly)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Runs without a screen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before any benchmark builds a widget.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
