#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The one GBK (code page 936) codec of the program. Unmappable characters become "?"; a lead byte
// without its second byte decodes as U+FFFD, at the end of a text as inside it. One implementation
// per platform: Qt's converter on Linux, the system's code page 936 on Windows.
// Copies are its moves: each makes converters of its own.
class GbkCodec { // NOLINT(cppcoreguidelines-special-member-functions)
public:
    GbkCodec();
    ~GbkCodec();
    // The converters keep no state between calls: a copy makes converters of its own.
    GbkCodec(const GbkCodec &);
    GbkCodec &operator=(const GbkCodec &);
    bool isValid() const;
    QByteArray encode(QStringView text);
    QString decode(QByteArrayView bytes);

private:
    struct Converters;
    std::unique_ptr<Converters> converters_;
};

// Convenience forms for single conversions.
QByteArray toGbk(QStringView text);
QString fromGbk(QByteArrayView bytes);
bool gbkAvailable();
// The GBK bytes of a UTF-8 literal of the program (verbs, status texts).
QByteArray gbkText(const char *utf8);
