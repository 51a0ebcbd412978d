#include "platform/SystemCodePage.h"

#include <QStringDecoder>

std::string FromSystemCodePage(std::string_view text)
{
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    // A byte-order mark at the start is part of the text like any other bytes.
    QStringDecoder decoder(QStringDecoder::System,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return QString::fromLatin1(bytes).toStdString();
    return decoded.toStdString();
}
