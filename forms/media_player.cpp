// The media player: one row of the learner's controls (play or pause, stop,
// position, mute, volume) over Qt Multimedia. The playing engine is made
// only when the player is first shown or given a file, since starting the
// sound system is slow. Errors are swallowed: the player then simply shows
// nothing playing.
#include "forms/form.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace forms {

namespace {

// A row of the player's controls in tab order play, stop, position, mute, volume. The row itself
// never takes the focus, but each control does, so the window's tab order can step through them
// one by one. onFirstShow runs at most once.
class PlayerBar : public QWidget {
public:
    explicit PlayerBar(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(2);
        play = button(QStyle::SP_MediaPlay, QStringLiteral("Play"));
        stop = button(QStyle::SP_MediaStop, QStringLiteral("Stop"));
        position = new QSlider(Qt::Horizontal, this);
        position->setAccessibleName(QStringLiteral("Position"));
        // The range stays 0 to 0 until the engine reports a duration. The slider then spans the
        // media's length in milliseconds.
        position->setRange(0, 0);
        mute = button(QStyle::SP_MediaVolume, QStringLiteral("Mute"));
        mute->setCheckable(true);
        volume = new QSlider(Qt::Horizontal, this);
        volume->setAccessibleName(QStringLiteral("Volume"));
        volume->setRange(0, 100);
        volume->setMaximumWidth(60);
        for (QWidget* w : {static_cast<QWidget*>(play), static_cast<QWidget*>(stop)})
            row->addWidget(w);
        row->addWidget(position, 1);
        row->addWidget(mute);
        row->addWidget(volume);
        for (QWidget* w : controls())
            w->setFocusPolicy(Qt::StrongFocus);
    }

    std::vector<QWidget*> controls() const { return {play, stop, position, mute, volume}; }

    void showPlaying(bool playing)
    {
        play->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        play->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    }
    void showMuted(bool muted)
    {
        // Blocking the signal keeps setChecked from running the toggled handler when the state is
        // set from code, as setStoredSettings does.
        const QSignalBlocker blocker(mute);
        mute->setChecked(muted);
        mute->setIcon(style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    }

    std::function<void()> onFirstShow;
    QToolButton* play = nullptr;
    QToolButton* stop = nullptr;
    QSlider* position = nullptr;
    QToolButton* mute = nullptr;
    QSlider* volume = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (onFirstShow) {
            // The callback is moved out and cleared before it runs. A later show, after a hide,
            // therefore finds it empty and does not call it again.
            auto first = std::move(onFirstShow);
            onFirstShow = nullptr;
            first();
        }
    }

private:
    QToolButton* button(QStyle::StandardPixmap icon, const QString& name)
    {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(name);
        b->setAccessibleName(name);
        b->setAutoRaise(true);
        return b;
    }
};

// The static_cast relies on the constructor having set a PlayerBar as the widget. If the QPointer
// has cleared after the bar is deleted, null passes through unchanged.
PlayerBar* asBar(QWidget* widget) { return static_cast<PlayerBar*>(widget); }

} // namespace

// The player and audio output are children of the bar, which deletes them. The QPointers turn null
// when that happens, and every use checks them first.
struct MediaPlayer::Engine {
    QPointer<QMediaPlayer> player;
    QPointer<QAudioOutput> audio;
};

MediaPlayer::MediaPlayer(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::MediaPlayer, std::move(name), index)
{
    auto* bar = new PlayerBar(container);
    bar->volume->setValue(volume_);
    bar->showMuted(mute_);
    // The engine is not built here. Building it waits until the bar is first shown or a file is
    // given.
    bar->onFirstShow = [this] { createEngine(); };

    // Pressing play builds the engine if needed, then switches between pause and play. With no
    // source set, it only builds the engine.
    QObject::connect(bar->play, &QToolButton::clicked, bar, [this] {
        createEngine();
        if (!engine_->player)
            return;
        if (engine_->player->playbackState() == QMediaPlayer::PlayingState)
            engine_->player->pause();
        else if (!engine_->player->source().isEmpty())
            engine_->player->play();
    });
    QObject::connect(bar->stop, &QToolButton::clicked, bar, [this] {
        if (engine_ && engine_->player)
            engine_->player->stop();
    });
    // actionTriggered fires only for the learner's drags, clicks and keys, never for setValue from
    // playback. By the time it fires, sliderPosition already holds the place the action moves to.
    QObject::connect(bar->position, &QSlider::actionTriggered, bar, [this, bar] {
        if (engine_ && engine_->player)
            engine_->player->setPosition(bar->position->sliderPosition());
    });
    QObject::connect(bar->mute, &QToolButton::toggled, bar, [this, bar](bool muted) {
        mute_ = muted;
        bar->showMuted(muted);
        if (engine_ && engine_->audio)
            engine_->audio->setMuted(muted);
    });
    // The slider's 0 to 100 maps onto the audio output's 0.0 to 1.0, so 50 becomes 0.5.
    QObject::connect(bar->volume, &QSlider::valueChanged, bar, [this](int value) {
        volume_ = value;
        if (engine_ && engine_->audio)
            engine_->audio->setVolume(float(value) / 100.0f);
    });
    setWidget(bar);
}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::createEngine()
{
    if (engine_)
        return;
    auto* bar = asBar(widget());
    // Engine is made even when the bar is gone, so later calls do not try again. Its player then
    // stays null, and callers check for that.
    engine_ = std::make_unique<Engine>();
    if (!bar)
        return;
    engine_->player = new QMediaPlayer(bar);
    engine_->audio = new QAudioOutput(bar);
    engine_->player->setAudioOutput(engine_->audio);
    engine_->audio->setVolume(float(volume_) / 100.0f);
    engine_->audio->setMuted(mute_);

    QMediaPlayer* player = engine_->player;
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, bar,
                     [bar](QMediaPlayer::PlaybackState state) { bar->showPlaying(state == QMediaPlayer::PlayingState); });
    // Durations are in milliseconds and are clamped to INT_MAX because QSlider takes int values. A
    // three-minute file, for example, gives a range of 0 to 180000.
    QObject::connect(player, &QMediaPlayer::durationChanged, bar,
                     [bar](qint64 duration) { bar->position->setRange(0, int(std::min<qint64>(duration, INT_MAX))); });
    QObject::connect(player, &QMediaPlayer::positionChanged, bar, [bar](qint64 position) {
        // While the learner holds the handle, playback updates skip the slider so the handle does
        // not jump back.
        if (!bar->position->isSliderDown())
            bar->position->setValue(int(std::min<qint64>(position, INT_MAX)));
    });
    // No error dialogs: a file that cannot be played just leaves the player stopped.
    QObject::connect(player, &QMediaPlayer::errorOccurred, bar, [bar] { bar->showPlaying(false); });
}

QString MediaPlayer::url() const { return url_; }

void MediaPlayer::setUrl(const QString& path)
{
    url_ = path;
    createEngine();
    if (!engine_->player)
        return;
    // An empty path clears the source with an empty QUrl. Any other path is taken as a local file.
    engine_->player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    if (autoStart_ && !path.isEmpty())
        engine_->player->play();
}

void MediaPlayer::setStoredSettings(int volume, bool mute, bool autoStart)
{
    // The volume is clamped into range: 150 becomes 100 and -5 becomes 0.
    volume_ = std::clamp(volume, 0, 100);
    mute_ = mute;
    autoStart_ = autoStart;
    if (auto* bar = asBar(widget())) {
        // volume_ is already set, so the valueChanged handler is blocked rather than left to set
        // it again.
        const QSignalBlocker blocker(bar->volume);
        bar->volume->setValue(volume_);
        bar->showMuted(mute_);
    }
    if (engine_ && engine_->audio) {
        engine_->audio->setVolume(float(volume_) / 100.0f);
        engine_->audio->setMuted(mute_);
    }
}

bool MediaPlayer::engineCreated() const { return engine_ != nullptr; }

bool MediaPlayer::playing() const
{
    return engine_ && engine_->player && engine_->player->playbackState() == QMediaPlayer::PlayingState;
}

bool MediaPlayer::mediaLoaded() const
{
    if (!engine_ || !engine_->player)
        return false;
    // Loaded, buffering and buffered media count as loaded. Loading, no media, invalid and the
    // other states do not.
    switch (engine_->player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        return true;
    default:
        return false;
    }
}

// Events are processed in slices of up to 10 ms. The wait returns false early on invalid media.
// With no engine, it waits out the whole deadline and then returns false.
bool MediaPlayer::waitForLoaded(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!mediaLoaded() && !deadline.hasExpired()) {
        if (engine_ && engine_->player && engine_->player->mediaStatus() == QMediaPlayer::InvalidMedia)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return mediaLoaded();
}

std::vector<QWidget*> MediaPlayer::focusWidgets() const
{
    // Once the bar is gone this returns nothing, so the player takes no place in the window's tab
    // order.
    if (auto* bar = asBar(widget()))
        return bar->controls();
    return {};
}

} // namespace forms
