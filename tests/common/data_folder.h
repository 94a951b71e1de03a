// A data folder of its own for one test: a temporary folder holding txt/,
// made the program's data folder while the object lives.
#pragma once

#include "forms/services.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_support {

class TempDataFolder {
public:
    // pageKey: the answer key file that writeKey writes when none is named.
    explicit TempDataFolder(QString pageKey = QStringLiteral("Tst")) : pageKey_(std::move(pageKey))
    {
        EXPECT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath(QStringLiteral("txt"));
        forms::setDataFolder(dir_.path());
    }
    ~TempDataFolder() { forms::setDataFolder(QString()); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString keyFile(const QString& pageKey = {}) const
    {
        return dir_.path() + QStringLiteral("/txt/") + (pageKey.isEmpty() ? pageKey_ : pageKey) + QStringLiteral(".txt");
    }
    void writeKey(const QByteArray& bytes, const QString& pageKey = {}) const
    {
        QFile file(keyFile(pageKey));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Copies a sound file in as the end-of-page sound; returns its path.
    QString addSound(const QString& source) const
    {
        QDir(dir_.path()).mkpath(QStringLiteral("mp3"));
        const QString target = dir_.path() + QStringLiteral("/mp3/complete.mp3");
        EXPECT_TRUE(QFile::copy(source, target));
        return target;
    }
    void removeTxtFolder() const { QDir(dir_.path() + QStringLiteral("/txt")).removeRecursively(); }

private:
    QTemporaryDir dir_;
    QString pageKey_;
};

} // namespace testing_support
