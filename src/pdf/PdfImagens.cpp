#include "pdf/PdfImagens.h"

#include <map>

namespace pdf {

namespace {

std::map<QString, ImageDecoder> &imageDecoders()
{
    static std::map<QString, ImageDecoder> decoders;
    return decoders;
}

} // namespace

void registerImageDecoder(const QString &ending, ImageDecoder decoder)
{
    const QString key = ending.toUpper();
    if (key.isEmpty())
        return;
    if (decoder)
        imageDecoders()[key] = std::move(decoder);
    else
        imageDecoders().erase(key);
}

ImageDecoder imageDecoderFor(const QString &fileName)
{
    const auto found = imageDecoders().find(fileName.right(4).toUpper());
    return found == imageDecoders().end() ? ImageDecoder() : found->second;
}

} // namespace pdf
