#pragma once

#include <QByteArray>

// What every part of a word-processing package is written with: the namespaces its XML uses and
// the one way an XML tree becomes the bytes of a part (UTF-8, no indentation, so text keeps its
// spaces).
namespace pugi {
class xml_document;
class xml_node;
}

namespace office::docx {

inline constexpr const char *NsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char *NsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char *NsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char *NsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char *NsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr const char *NsMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr const char *TipoImagem = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

QByteArray xml(const pugi::xml_document &documento);
QByteArray xml(pugi::xml_node no);

} // namespace office::docx
