#pragma once

#include "platform/fs/WholeFile.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QtGlobal>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Word-processing documents (.docx) written from the operations of an insertion point: text is
// typed with the character format in force, a line break starts a new paragraph that keeps the
// paragraph format, and pictures go in line with the text. Other texts can be inserted whole
// (DocxMerge). Nothing is read back.
namespace pugi {
class xml_node;
}

namespace office {

// Text as UTF-8 for a document part, without the characters XML cannot carry.
QByteArray textoXml(const QString &texto);
// A picture in line with the text, as the last thing of a run: its size in EMU, its drawing number
// (unique in the part) and the relationship that names its picture part.
void wordInlinePicture(pugi::xml_node run, qint64 cxEmu, qint64 cyEmu, int drawingId, const QByteArray &relationshipId);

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

    // Space after the current paragraph, in points; the paragraphs that follow it take none.
    void setSpacingAfter(double points);

    // A table of rows of cells at the end of the document, the insertion point going on in a new
    // paragraph after it: its index. Widths in centimetres, one per column.
    int appendTable(const std::vector<double> &columnWidthsCm);
    // Rows added from now on: exactly that high, or at least that high (points).
    void setTableRowHeight(int table, double points, bool exact);
    // The space after every paragraph of the cells, in points.
    void setTableSpacingAfter(int table, double points);
    void setTableColumnCentred(int table, int column, bool centred);
    // Inside borders inset, outside borders single.
    void setTableBorders(int table, bool on);
    // A new row at the end: its index (0 is the first).
    int addTableRow(int table);
    int tableRowCount(int table) const;
    // A cell's text (a line break starts a new paragraph in it), bold, shading (0xRRGGBB) and size
    // in points (0: the document's).
    void setTableCell(int table, int row, int column, const QString &text, bool bold = false, unsigned shading = 0xFFFFFF,
                      double points = 0);
    QString tableCell(int table, int row, int column) const;

    void insertPageBreak();
    // Types text at the very start of the document, before everything written so far.
    void typeTextAtTop(const QString &text);

    // Writes the document through the writer of files; false, with path as it was, when it could
    // not be written (*written: the writer's step and reason).
    bool save(const QString &path, fs::WriteResult *written = nullptr) const;

    int paragraphCount() const { return int(m_paragrafos.size()); }

private:
    friend class DocxMerge;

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
        double spacingAfter = 0;
        // A table stands in the body in place of this paragraph.
        int tabela = -1;
        // So does the body of an inserted text (an index into m_importado.fragmentos).
        int fragmento = -1;
        std::vector<Segmento> segmentos;
    };
    struct Celula
    {
        QString texto;
        bool bold = false;
        unsigned sombra = 0xFFFFFF;
        double tamanho = 0;
    };
    struct Linha
    {
        double altura = 0;
        bool exacta = false;
        std::vector<Celula> celulas;
    };
    struct Tabela
    {
        std::vector<double> larguras; // cm
        std::vector<bool> centradas;
        std::vector<Linha> linhas;
        double altura = 0;
        bool exacta = false;
        double espacoDepois = 0;
        bool bordas = false;
    };
    Tabela *tabela(int index);
    const Tabela *tabela(int index) const;
    struct Imagem
    {
        QByteArray bytes;
        QString extensao;
        QSizeF tamanho;
    };

    // What inserted texts brought with them, kept as XML until the document is written.
    struct ParteImportada
    {
        QString nome;
        QByteArray bytes;
        QString tipo; // its own content type; empty when its extension's serves
    };
    // The notes of inserted texts: footnotes, endnotes, comments.
    enum Dono { DonoDocumento, DonoNotasRodape, DonoNotasFim, DonoComentarios, Donos };
    struct RelacaoImportada
    {
        int dono = DonoDocumento; // the part whose relationships hold it
        QString id;
        QString tipo;
        QString alvo;
        bool externa = false;
    };
    // Where each kind of note lives: its part, root and element names (with the "w" prefix), the
    // relationship and content types; none for the document itself.
    struct TipoNotas
    {
        const char *parte;
        const char *raiz;
        const char *elemento;
        const char *relacao;
        const char *conteudo;
    };
    static const TipoNotas &tipoNotas(int dono);
    // The content type the document's own parts take by extension; empty when it sets none.
    static QString tipoDaExtensao(const QString &extensao);
    struct NotasImportadas
    {
        std::vector<QByteArray> elementos;
        int proximo = 1;
        bool separadores = false;
        QStringList idsSeparadores;
    };
    struct Importado
    {
        std::vector<QByteArray> fragmentos;
        std::vector<ParteImportada> partes;
        std::vector<RelacaoImportada> relacoes;
        std::vector<std::pair<QString, QString>> extensoes; // extension, content type
        std::vector<QByteArray> estilos;
        QSet<QString> idsEstilos;
        std::vector<QByteArray> abstractos;
        std::vector<QByteArray> numeros;
        int proximoAbstracto = 1;
        int proximoNumero = 2;
        std::vector<std::pair<QString, QString>> prefixos; // prefix, namespace, declared on every root
        QStringList ignoraveis;
        NotasImportadas notas[Donos];
        // The first inserted text's default character format and theme: a text's runs that set no
        // font of their own look as they did in it. Its default paragraph format is not taken:
        // the document's own paragraphs would change with it.
        QByteArray predefinicoes;
        bool comTema = false;
        int proximaRelacao = 1;
        int proximoMarcador = 1;
        int textos = 0;
        QHash<QByteArray, QString> mediaPorConteudo;
    };

    Paragrafo &actual() { return m_paragrafos.back(); }
    QByteArray documentoXml() const;
    void declaraPrefixos(pugi::xml_node raiz) const;
    QByteArray estilosXml() const;
    QByteArray numeracaoXml() const;
    QByteArray notasXml(int dono) const;
    QByteArray relacoesXml(int dono) const;
    QByteArray tiposXml() const;
    QByteArray definicoesXml() const;
    bool comSeparadores() const;
    void escreveTabela(pugi::xml_node corpo, const Tabela &t) const;

    std::vector<Paragrafo> m_paragrafos;
    std::vector<Imagem> m_imagens;
    std::vector<Tabela> m_tabelas;
    Caracteres m_formato;
    Importado m_importado;
};

} // namespace office
