#pragma once

#include "layout/InspeccaoJanela.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QMenu;

// The texts each window showed, by window and language (1 Portuguese … 4 French).
using TextosJanelas = QMap<QString, QMap<int, QList<InspeccaoJanela::TextoMostrado>>>;

// A text of another language's window that is the Portuguese the table translates, or a caption
// whose words are shown there word for word as the Portuguese window shows them, was left
// untranslated; what the window shows of its data reads the same in every language.
QStringList textosPorTraduzir(const TextosJanelas &textos, const QStringList &nomesGuardados);

// Every text the files in pasta (and the folders below it) hold, its databases' and its plans':
// what a window shows of its data, the same in every language.
QStringList textosGuardados(const QString &pasta);

// A text the program writes into a window (a row's label, a cell's state or marker, a label, a
// total's word) that another language's window shows exactly as the Portuguese one, with a word
// of three letters or more, was left untranslated: unless the table gives it in that language,
// or it is data: a figure, a date, or words the firm's files hold.
QStringList escritosPorTraduzir(const TextosJanelas &textos, const QStringList &guardados);

// The items of a menu as the texts of a window, its submenus' too, each by its menu and name,
// their tips beside them.
QList<InspeccaoJanela::TextoMostrado> textosMenu(const QMenu &menu);

// What the dialog host showed, its title and its text, as the texts of a window.
void juntaPergunta(QList<InspeccaoJanela::TextoMostrado> &textos, const ui::ScriptedDialogHost::Question &pergunta);

// The words of texto that idioma's window (2 English, 3 Spanish, 4 French) shows in Portuguese:
// words of three letters or more that the Portuguese dictionary knows and neither the language's
// dictionary nor the text table's column of the language does; a word written in capitals counts
// from four letters, and also where only its accents are wrong ("VERSÔES").
// A word the two languages share (a dictionary of either, or the table, has it) is never one, so
// a newer dictionary can only pass more. Empty when a dictionary the program installs is missing.
QStringList palavrasPortuguesas(const QString &texto, int idioma);

// The dictionaries palavrasPortuguesas needs and this machine lacks.
QStringList dicionariosEmFalta();

// How much a walk read in each language: windows, and texts.
struct Lidos
{
    QMap<int, int> janelas;
    QMap<int, int> textos;
};

// A text of another language's window whose words are Portuguese (palavrasPortuguesas) once the
// firm's data it holds (guardados: the names and texts of its files) is taken out, unless it is
// listed with its reason (TextosPortuguesesListados.inc): a failure naming the window, the
// control and the text. lidos, when given, counts what was read.
QStringList textosEmPortugues(const TextosJanelas &textos, const QStringList &guardados, Lidos *lidos = nullptr);

// The firm's stored texts as a printout prints them: whole, or wrapped over the lines of their
// column (a description over three lines), its pieces read back line by line among the others.
class TextosImpressos
{
public:
    explicit TextosImpressos(const QStringList &guardados);

    // The document's lines without what they print of the stored texts: a line that is a piece of
    // one (its words a run of the text's words), and a run of two words or more of one within a
    // line, where every word of that text is printed somewhere in the document. What is left of
    // each line is the printout's own words.
    QStringList semGuardados(const QStringList &linhas) const;

private:
    // The stored texts as their words, compared without case and without the punctuation around them.
    QList<QStringList> m_textos;
    // Where each word stands: the text and the word's place in it.
    QHash<QString, QList<QPair<int, int>>> m_lugares;
};
