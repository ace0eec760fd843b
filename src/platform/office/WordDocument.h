#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <vector>

// Word-processing documents (.docx) written from the operations of an insertion point: text is
// typed with the character format in force, a line break starts a new paragraph that keeps the
// paragraph format, and pictures go in line with the text. Nothing is read back.
namespace office {

class WordDocument
{
public:
    WordDocument();

    // Types text at the insertion point; each "\r\n" (or a lone "\r" or "\n") starts a new
    // paragraph.
    void typeText(const QString &text);
    void typeParagraph();

    void setBold(bool on);
    void setUnderline(bool single);
    // 0xRRGGBB; 0 is black.
    void setColor(unsigned rgb);
    void setFont(const QString &name, double points);
    // The current paragraph and those that follow it: justified, with a line spacing of at least
    // points (a taller picture makes its line taller instead of being cut).
    void setJustified(bool on);
    void setLineSpacingAtLeast(double points);

    // The heading list: lower-case letters as "a)", "b)", a tab after the number, text at 0.63
    // cm, the number bold; its numbering goes on through the whole document.
    void applyHeadingList();
    // The current paragraph (and those that follow) without numbering.
    void removeNumbers();
    // The current paragraph takes the document's heading style of that level (1 to 3; 0 makes it
    // body text again), which navigation panes and tables of contents look for; the style changes
    // nothing of how it looks. The paragraph a line break starts after a heading is body text.
    void setHeading(int level);

    // A picture in line at the insertion point, at the size it has at its own resolution (96
    // dpi when it gives none): its index, or -1 when the file is not a picture this can read.
    // PNG, JPEG, GIF and BMP go in as they are; any other readable picture goes in as PNG.
    int addPicture(const QString &path);
    QSizeF pictureSize(int index) const;
    void setPictureSize(int index, const QSizeF &points);

    void insertPageBreak();
    // Types text at the very start of the document, before everything written so far.
    void typeTextAtTop(const QString &text);

    // Writes the document through a temporary file renamed over path; false, with path as it was,
    // when it could not be written.
    bool save(const QString &path) const;

    int paragraphCount() const { return int(m_paragrafos.size()); }

private:
    struct Caracteres
    {
        bool bold = false;
        bool underline = false;
        unsigned color = 0;
        QString font;
        double size = 0;
        bool operator==(const Caracteres &) const = default;
    };
    struct Segmento
    {
        enum class Tipo { Texto, Imagem, Quebra } tipo = Tipo::Texto;
        QString texto;
        Caracteres formato;
        int imagem = -1;
    };
    struct Paragrafo
    {
        bool justified = false;
        double spacing = 0;
        bool numbered = false;
        int heading = 0;
        std::vector<Segmento> segmentos;
    };
    struct Imagem
    {
        QByteArray bytes;
        QString extensao;
        QSizeF tamanho;
    };

    Paragrafo &actual() { return m_paragrafos.back(); }
    QByteArray documentoXml() const;

    std::vector<Paragrafo> m_paragrafos;
    std::vector<Imagem> m_imagens;
    Caracteres m_formato;
};

} // namespace office
