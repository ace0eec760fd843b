// A text the code hands to what shows it to the user comes from the text table: written in the
// source, it is shown in Portuguese whatever language the program was started in. The walk reads
// every literal text with the calls it stands in, as the compiler sees them (FontesLidas): past
// the calls that only carry a text into another (QString's making, a join, an arg), the first call
// decides. It shows the text when it is a message box, a question or a file dialog (the kit's, the
// dialog host's, or a free helper that reaches one, as the include check tells a function that
// asks), or a window's title or tip, a label's, button's, check box's, frame's, tab's, menu's or
// list's caption, or a grid's heading. A text kept in a constant is read where the constant is
// named, through the calls it is made with; one held in a variable that changes is not followed,
// nor one handed to a member function that asks (its texts are as often names as words). A text
// whose words the Portuguese dictionary knows and English does not (palavrasPortuguesas) fails
// the walk, naming its place, unless it is listed below with its reason.

#include "FontesLidas.h"
#include "layout/TextosPorTraduzir.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The calls that carry a text into the one that takes it.
bool mostradosLeva(const QString &nome)
{
    static const QSet<QString> leva = {
        QStringLiteral("QtPrivate::qMakeStringPrivate"), QStringLiteral("QString::QString"), QStringLiteral("operator+"),
        QStringLiteral("QStringBuilder::operator QString"), QStringLiteral("QString::arg"), QStringLiteral("QString::fromUtf8"),
        QStringLiteral("QString::fromLatin1"), QStringLiteral("QLatin1String::QLatin1String"), QStringLiteral("QStringView::QStringView"),
        QStringLiteral("QByteArrayView::QByteArrayView"),
        QStringLiteral("QString::append"), QStringLiteral("QString::prepend"), QStringLiteral("QList::QList"),
        // Number 0 gives the caller's text as it is.
        QStringLiteral("Linguagens2::Traduz"),
    };
    return leva.contains(nome);
}

// What shows a text it is given without asking anything.
bool mostradosMostra(const QString &nome)
{
    static const QSet<QString> mostra = {
        QStringLiteral("QWidget::setWindowTitle"), QStringLiteral("QWidget::setToolTip"), QStringLiteral("QWidget::setStatusTip"),
        QStringLiteral("QLabel::QLabel"), QStringLiteral("QLabel::setText"), QStringLiteral("QAbstractButton::setText"),
        QStringLiteral("QPushButton::QPushButton"), QStringLiteral("QCheckBox::QCheckBox"), QStringLiteral("QRadioButton::QRadioButton"),
        QStringLiteral("QGroupBox::QGroupBox"), QStringLiteral("QGroupBox::setTitle"), QStringLiteral("CommandB::setCaption"),
        QStringLiteral("ui::FlexGrid::setTextMatrix"), QStringLiteral("QAction::setText"), QStringLiteral("QAction::setToolTip"),
        QStringLiteral("QAction::QAction"), QStringLiteral("QMenu::addAction"), QStringLiteral("QMenu::setTitle"),
        QStringLiteral("QTabBar::addTab"), QStringLiteral("QTabBar::setTabText"), QStringLiteral("QTabWidget::addTab"),
        QStringLiteral("QTabWidget::setTabText"), QStringLiteral("QComboBox::addItem"), QStringLiteral("QComboBox::addItems"),
        QStringLiteral("QLineEdit::setPlaceholderText"), QStringLiteral("QStatusBar::showMessage"),
        QStringLiteral("QProgressDialog::setLabelText"),
    };
    return mostra.contains(nome);
}

// Literal texts handed to a call that shows them but that are not words for the user to read, by
// source and text, each with its reason.
struct MostradoListado
{
    const char *fonte;
    const char *texto;
    const char *razao;
};

const std::vector<MostradoListado> &mostradosListados()
{
    static const std::vector<MostradoListado> listados = {
        {"common/grid/JanelaGrelha.cpp", "Label de apoio", "the hidden label a grid window measures its help texts with"},
        {"common/grid/MolduraSeleccao.cpp", "Label de apoio", "the hidden label a grid window measures its help texts with"},
        {"costcontrol/works/frmControle.cpp", "Label de apoio", "the hidden label a grid window measures its help texts with"},
        {"app/startup/frmMoeda.cpp", "PT - Português", "each language named in its own words, as the user looks for it"},
    };
    return listados;
}

bool mostradoListado(const QString &fonte, const QString &texto)
{
    return std::any_of(mostradosListados().cbegin(), mostradosListados().cend(), [&](const MostradoListado &l) {
        return fonte == QLatin1String(l.fonte) && (!l.texto || texto == QString::fromUtf8(l.texto));
    });
}

// A call that asks shows what it is given when it is a message box, a question or a file dialog
// (the kit's, the dialog host's, Qt's own), or a free helper that asks (a unit's own wrapper of a
// message box). A member function that asks is no such wrapper: what it is given is as often a
// name (a field, a table, a document it opens) as words.
bool mostradosPergunta(const ChamadaLida &c)
{
    static const QStringList mostram = {QStringLiteral("MsgBoxCentrada::"), QStringLiteral("ui::DialogHost::"),
                                        QStringLiteral("Modulo_BrowseforFIle::"), QStringLiteral("QMessageBox::"),
                                        QStringLiteral("QInputDialog::"), QStringLiteral("QFileDialog::")};
    return c.pergunta && (!c.nome.contains(QLatin1String("::")) || std::any_of(mostram.cbegin(), mostram.cend(), [&](const QString &m) {
                              return c.nome.startsWith(m);
                          }));
}

// A piece of a path (a folder's name with its separator) is the firm's folders' own.
bool mostradoCaminho(const QString &texto)
{
    const bool separador = texto.contains(QLatin1Char('/')) || texto.contains(QLatin1Char('\\'));
    return separador
           && (!texto.contains(QLatin1Char(' ')) || texto.endsWith(QLatin1Char('/')) || texto.endsWith(QLatin1Char('\\'))
               || texto.startsWith(QLatin1Char('/')) || texto.startsWith(QLatin1Char('\\')));
}

// The call that takes a literal past those that carry it: null when none shows it.
const ChamadaLida *mostradoPor(const LiteralLido &literal)
{
    for (const ChamadaLida &c : literal.chamadas) {
        if (mostradosLeva(c.nome))
            continue;
        return mostradosPergunta(c) || mostradosMostra(c.nome) ? &c : nullptr;
    }
    return nullptr;
}

// Each Portuguese literal shown as it is: "source:line: "text" shown through call (words)".
QStringList mostradosEmPortugues(const FontesLidas &fontes, QStringList *usados = nullptr)
{
    QStringList achados;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f)
        for (const CorpoLido &corpo : f.value().corpos)
            for (const LiteralLido &literal : corpo.literais) {
                const ChamadaLida *por = mostradoPor(literal);
                if (!por || mostradoCaminho(literal.texto))
                    continue;
                const QStringList palavras = palavrasPortuguesas(literal.texto, 2);
                if (palavras.isEmpty())
                    continue;
                if (mostradoListado(f.key(), literal.texto)) {
                    if (usados)
                        *usados << f.key();
                    continue;
                }
                achados << QStringLiteral("%1:%2: \"%3\" shown through %4 (%5)")
                               .arg(f.key())
                               .arg(literal.linha)
                               .arg(literal.texto.simplified(), por->nome, palavras.join(QStringLiteral(", ")));
            }
    return achados;
}

TEST(TextosMostrados, TheWalkFindsEachOrdinaryWayOfShowingAText)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    const std::vector<FonteDeCaso> fontes = {
        {"janelas/Titulo.cpp",
         "#include <QWidget>\nvoid f(QWidget &w, const QString &nome) { w.setWindowTitle(QStringLiteral(\"Configuração Empresa - \") + nome); }\n",
         true},
        {"janelas/Caixa.cpp",
         "#include <QCheckBox>\nQCheckBox *f(QWidget *w) { return new QCheckBox(QStringLiteral(\"Avisa quando os dados das obras não estejam preenchidos\"), w); }\n",
         true},
        {"janelas/Botao.cpp", "#include <QPushButton>\nvoid f(QPushButton &b) { b.setText(QString::fromUtf8(\"Eliminar ligação\")); }\n", true},
        {"janelas/Grelha.cpp",
         "#include <QWidget>\nnamespace ui { class FlexGrid : public QWidget { public: void setTextMatrix(int, int, const QString &); }; }\n"
         "void f(ui::FlexGrid &g) { g.setTextMatrix(0, 1, QStringLiteral(\"Observações\")); }\n",
         true},
        // A question through a helper of the unit's own, which runs a message box.
        {"janelas/Pergunta.cpp",
         "#include <QMessageBox>\nnamespace { void avisa(const QString &t) { QMessageBox::warning(nullptr, QString(), t); } }\n"
         "void f(const QString &pasta) { avisa(QStringLiteral(\"Não foi possível encontrar o ficheiro na pasta %1\").arg(pasta)); }\n",
         true},
        // A tip a lambda sets when it runs; a label made with its caption.
        {"janelas/Lambda.cpp",
         "#include <QLabel>\nvoid f(QLabel &l) { const auto dica = [&l] { l.setToolTip(QStringLiteral(\"Mostra as tarefas da obra\")); }; dica(); }\n",
         true},
        {"janelas/Rotulo.cpp", "#include <QLabel>\nQLabel *f(QWidget *w) { return new QLabel(QStringLiteral(\"Data de conclusão:\"), w); }\n", true},
        // A text kept in a constant and shown where the constant is named.
        {"janelas/Constante.cpp",
         "#include <QWidget>\nvoid f(QWidget &w, bool criar) {\n"
         "    const QString titulo = criar ? QStringLiteral(\"Criar Ficheiro de Autos\") : QStringLiteral(\"Abrir\");\n"
         "    w.setWindowTitle(titulo);\n}\n",
         true},
        // A constant made of what a setting holds under a Portuguese key shows the setting, not the key.
        {"janelas/Definicao.cpp",
         "#include <QWidget>\nQString definicao(const QString &chave);\n"
         "void f(QWidget &w) { const QString nome = definicao(QStringLiteral(\"Utilizador\")); w.setWindowTitle(nome); }\n",
         false},
        {"janelas/Ingles.cpp", "#include <QWidget>\nvoid f(QWidget &w) { w.setWindowTitle(QStringLiteral(\"Brevantix\")); }\n", false},
        // A name the code looks up is no text shown; nor is one kept for the log.
        {"janelas/Nome.cpp",
         "#include <QWidget>\n#include <QDebug>\nvoid f(QWidget &w) { w.setObjectName(QStringLiteral(\"Configuração\"));"
         " qWarning() << \"Não foi possível\"; }\n",
         false},
        // A text the table gives, joined with punctuation.
        {"janelas/Tabela.cpp",
         "#include <QWidget>\nnamespace Linguagens2 { QString Traduz(int, const QString & = QString()); }\n"
         "void f(QWidget &w) { w.setWindowTitle(Linguagens2::Traduz(16755) + QStringLiteral(\" - \")); }\n",
         false},
    };
    EsperaAchadas(fontes, mostradosEmPortugues(LeFontesDeCaso(fontes)));
}

TEST(TextosMostrados, NoTextShownToTheUserIsWrittenInTheSource)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    QStringList usados;
    const QStringList achados = mostradosEmPortugues(FontesDoPrograma(), &usados);
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " texts shown in Portuguese in every language; put them in the text table:\n"
                                   << achados.join(QLatin1Char('\n')).toStdString();
    for (const MostradoListado &l : mostradosListados())
        EXPECT_TRUE(usados.contains(QLatin1String(l.fonte))) << l.fonte << " is listed but shows no such text any more";
}

} // namespace
