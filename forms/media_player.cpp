// The media player: a small bar of controls over Qt Multimedia.
#include "forms/form.h"

#include <QWidget>

namespace forms {

struct MediaPlayer::Engine {
};

MediaPlayer::MediaPlayer(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::MediaPlayer, std::move(name), index)
{
    setWidget(new QWidget(container));
}
MediaPlayer::~MediaPlayer() = default;
QString MediaPlayer::url() const { return url_; }
void MediaPlayer::setUrl(const QString& path) { url_ = path; }
void MediaPlayer::setStoredSettings(int volume, bool mute, bool autoStart)
{
    volume_ = volume;
    mute_ = mute;
    autoStart_ = autoStart;
}
bool MediaPlayer::engineCreated() const { return engine_ != nullptr; }
bool MediaPlayer::playing() const { return false; }
bool MediaPlayer::mediaLoaded() const { return false; }
bool MediaPlayer::waitForLoaded(int) { return false; }

} // namespace forms
