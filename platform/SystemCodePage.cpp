/*
 * Decodes strictly first, then falls back to Latin-1.
 */
#include "platform/SystemCodePage.h"

#include <QStringDecoder>

QString FromSystemCodePage(std::string_view text)
{
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    // One undecodable byte makes the whole text Latin-1, valid multibyte characters included.
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return decoded;
}
