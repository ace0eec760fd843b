/*
 * Checks how a budget's article list is brought up to date from a revised workbook. The helpers
 * write a workbook, then either drive the window with scripted messages and dialogs or run the
 * engine alone with a list of answers. Sheet rows and articles are walked side by side, and each
 * difference asks for a decision: replace, insert, delete, ignore or stop. The tests then read
 * back the budget, the grid, the backup copy and the log. Scripted answers must be queued before
 * the action that opens their dialog.
 */
#include "budget/exchange/ActualizacaoLista.h"
#include "budget/FixtureSeisArtigos.h"
#include "budget/exchange/frmActualizarLista.h"
#include "budget/list/frmArtigos.h"

#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

using ui::MsgAnswer;
namespace AL = ActualizacaoLista;

// One sheet row, columns A to D: code, description, unit and quantity. A nullptr or an empty
// optional leaves the cell unwritten. The texts are plain pointers, so whatever they point to must
// live until the workbook is written.
struct LinhaFolha
{
    const char *a, *b, *c;
    std::optional<double> d;
};

// The fixture's six rows as a revised workbook would hold them unchanged.
const LinhaFolha folhaIgual[] = {
    {"1", "Alvenarias", nullptr, std::nullopt},
    {"1.1", "Parede de alvenaria", "m2", 10},
    {"1.2", "Remate com preço directo", "m2", 2.5},
    {"1.3", "Enchimento", "m2", 3},
    {"1.4", "alvenaria de tijolo", "m2", 2.5},
    {"1.5", "com 15 cm", nullptr, std::nullopt},
};

class ActualizacaoListaTest : public ::testing::Test
{
protected:
    // Writes the rows from sheet row 1 with no heading, so the entry at index i is row i + 1, the
    // number the engine reports. The name has a default, so a second call in one test writes over
    // the first workbook.
    QString escreveLivro(const std::vector<LinhaFolha> &linhas, const QString &nome = QStringLiteral("lista.xlsx"))
    {
        office::WorkbookWriter w;
        int r = 1;
        for (const LinhaFolha &l : linhas) {
            if (l.a)
                w.setText(r, 1, QString::fromUtf8(l.a));
            if (l.b)
                w.setText(r, 2, QString::fromUtf8(l.b));
            if (l.c)
                w.setText(r, 3, QString::fromUtf8(l.c));
            if (l.d)
                w.setNumber(r, 4, *l.d);
            ++r;
        }
        const QString caminho = s.f.pasta(nome);
        w.save(caminho);
        return caminho;
    }
    // A copy on each call, so a test can alter its rows and leave the shared table as it is.
    static std::vector<LinhaFolha> igual() { return {std::begin(folhaIgual), std::end(folhaIgual)}; }

    // The codes of Artigos in list order.
    QStringList codigos(db::Database &base)
    {
        QStringList v;
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Art FROM Artigos ORDER BY Ordem, ID"));
        for (; !rs.eof(); rs.moveNext())
            v << rs.value(0).toText();
        return v;
    }
    // Each article as one line with all its columns, so two databases can be compared whole. The
    // order is by ID, which does not depend on the list order; Ordem, being a column, is still
    // compared.
    QStringList linhasArtigos(db::Database &base)
    {
        QStringList v;
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM Artigos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << rs.value(i).toText();
            v << campos.join(u'|');
        }
        return v;
    }

    // The decision dialog answered as a user does: an option and Continuar, or Terminar (7).
    static void escolhe(int opcao, bool caixa = false)
    {
        // The handler runs later, when the dialog opens and escolhe has long returned, so it
        // captures its arguments by value.
        scriptedHost().expectModal(
            [opcao, caixa](QWidget &w) {
                // A cast to a reference throws if the window is of another class, so a wrong
                // dialog cannot pass unnoticed.
                auto &d = dynamic_cast<frmActualizarLista &>(w);
                if (opcao == AL::Terminar) {
                    d.Terminar->click();
                    return 0;
                }
                QRadioButton *o = opcao == AL::Substituir ? d.Substituir
                                  : opcao == AL::Inserir  ? d.Inserir
                                  : opcao == AL::Eliminar ? d.Eliminar
                                  : opcao == AL::Manter   ? d.Manter
                                                      : d.Ignorar;
                o->setChecked(true);
                // The box is set before the click, because Continuar is what closes the question
                // with the state it finds.
                d.Check1->setChecked(caixa);
                d.Continuar->click();
                return 0;
            },
            QStringLiteral("frmActualizarLista"));
    }
    static void confirmaInicio() { scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4061)); }
    static void espera(int texto) { scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(texto)); }

    // The engine alone on the open budget, recording the rows it asked about.
    AL::Resultado executa(const QString &livro, std::vector<int> respostas, std::vector<int> *perguntadas = nullptr,
                      bool silencioso = false)
    {
        const office::Sheet folha = AL::LeLivro(livro);
        AL::Actualizacao a(DbOrcamento, folha, FuncoesPublicas::regionalSettings());
        a.naoPerguntar = silencioso;
        std::size_t i = 0;
        // Answers are used up in order, one per question. When they run out the reply is Terminar,
        // so an unexpected question ends the run and does not repeat for ever; perguntadas still
        // records its row.
        a.decide = [&](const AL::Diferenca &d, bool) {
            if (perguntadas)
                perguntadas->push_back(d.linha.numero);
            return AL::Decisao{i < respostas.size() ? respostas[i++] : int(AL::Terminar), false};
        };
        // Without a window nobody can confirm a deletion, so the answer here is yes each time.
        a.confirmaEliminar = [](const AL::Artigo &) { return true; };
        return a.Executa();
    }

    FixtureSeisArtigos s;
};

TEST_F(ActualizacaoListaTest, ReplacesInsertsDeletesAndIgnoresAsChosenWithBackupAndLog)
{
    const qint64 composicoesArt2 = s.conta(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {s.f.art2});
    // art2 must have resource lines to begin with, or finding none after its deletion would prove
    // nothing.
    ASSERT_GT(composicoesArt2, 0);
    const QString livro = escreveLivro({
        {"1", "Alvenarias", nullptr, std::nullopt},
        {"1.1X", "Parede de alvenaria", "m2", 10},   // code changed: replace
        {"1.15", "Lintel", "ml", 4},                 // a new row before art2: insert
        {"1.3", "Enchimento", "m2", 3},              // art2 missing: delete, then equal to art3
        {"1.4", "alvenaria de tijolo", "m2", 7},     // quantity changed: ignore
        {"1.5", "com 15 cm", nullptr, std::nullopt},
        {"9", "Extra", "un", 1},                     // past the list: stop
    });
    frmArtigos w;
    ASSERT_EQ(w.MSFG->Rows(), 7);
    // Taken before the update starts, to be compared at the end with what the backup holds.
    const QStringList antes = linhasArtigos(DbOrcamento);
    confirmaInicio();
    espera(507);
    // The answers follow the sheet: row 2 replaces 1.1, row 3 goes in before 1.2, and row 4
    // deletes 1.2, which needs a confirmation, and then equals 1.3 without a question. Row 5 is
    // ignored, row 6 is equal, and row 7 lies past the last article and stops the run.
    escolhe(AL::Substituir);
    escolhe(AL::Inserir);
    escolhe(AL::Eliminar);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Pretende eliminar este artigo?"));
    escolhe(AL::Ignorar);
    escolhe(AL::Terminar);
    espera(510);
    espera(511);
    w.actualizarlista(livro);
    // Nothing may be left in the queue: a question that was never asked is as wrong as one too
    // many.
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();

    EXPECT_EQ(codigos(DbOrcamento), (QStringList{"1", "1.1X", "1.15", "1.3", "1.4", "1.5"}));
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID = ?"), {s.f.art2}), 0);
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {s.f.art2}), 0);
    // Ignoring keeps the article's 2.5 and not the sheet's 7.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {s.art4}).toDouble(), 2.5);
    // The grid followed in place: the new article stands where it went, art2's row is gone.
    ASSERT_EQ(w.MSFG->Rows(), 7);
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColArt), QStringLiteral("»1.1X"));
    EXPECT_EQ(w.MSFG->TextMatrix(3, frmArtigos::ColDescricao), QStringLiteral("Lintel"));
    // Row 0 is the heading, so row 4 is the fourth article, 1.3, which has moved into the place
    // art2 left.
    EXPECT_EQ(w.MSFG->RowData(4), s.f.art3);

    // The log lies beside the workbook and takes its name. Its entries start at row 5, one per
    // change made, with the kind of change in column 6. The ignored row and the stop write none,
    // so row 8 is empty.
    const office::Sheet registo = office::readFirstSheet(s.f.pasta(QStringLiteral("lista-alterações.xlsx")));
    EXPECT_EQ(registo.cell(5, 6).text, QStringLiteral("artigo alterado"));
    EXPECT_EQ(registo.cell(5, 1).text, QStringLiteral("1.1X"));
    EXPECT_EQ(registo.cell(6, 6).text, QStringLiteral("novo artigo"));
    EXPECT_DOUBLE_EQ(registo.cell(6, 5).number, 4);
    EXPECT_EQ(registo.cell(7, 6).text, QStringLiteral("artigo eliminado"));
    // A deleted article is logged under its own code, not under that of the sheet row that led to
    // the deletion.
    EXPECT_EQ(registo.cell(7, 1).text, QStringLiteral("1.2"));
    EXPECT_TRUE(registo.cell(8, 6).isAbsent());

    db::Database copia = db::Database::open(AL::CaminhoCopia(s.f.caminho()));
    EXPECT_EQ(linhasArtigos(copia), antes);
}

TEST_F(ActualizacaoListaTest, TheBackupReplacesTheEarlierCopyWholeAndAStoppedOneLeavesOnlyLeftovers)
{
    const QString copia = AL::CaminhoCopia(s.f.caminho());
    const QDir pasta = QFileInfo(copia).absoluteDir();
    // Hidden files are listed too, so a leftover cannot escape the comparison, and sorting by name
    // makes two listings comparable.
    const auto ficheiros = [&pasta] { return pasta.entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    // Opens the copy again at each call, so it reads whichever file is in place at that moment.
    const auto quantidadeNaCopia = [&] {
        return db::Database::open(copia, db::Database::Mode::ReadOnly)
            .scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {s.art4})
            .toDouble();
    };
    AL::CriaCopia(DbOrcamento, copia);
    const QStringList antes = ficheiros();
    // Makes the two copies tell themselves apart: 2.5 is the earlier one, 99 the new one.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 99 WHERE ID = ?"), {s.art4});
    // Killed while the new copy is made, or once it is whole but not yet in place: the earlier
    // copy stays as it was, and all else the kill left is what the next maintenance removes.
    for (const char *passo : {"copied", "before-replace"}) {
        // The update is killed at a named step. The copy must still give 2.5 before
        // removeLeftovers runs, since the earlier file has to survive without any repair.
        EXPECT_TRUE(killedAtStep(passo, [&] { AL::CriaCopia(DbOrcamento, copia); })) << passo;
        EXPECT_DOUBLE_EQ(quantidadeNaCopia(), 2.5) << passo;
        db::Database::removeLeftovers(pasta.path());
        EXPECT_EQ(ficheiros(), antes) << passo;
    }
    AL::CriaCopia(DbOrcamento, copia);
    EXPECT_DOUBLE_EQ(quantidadeNaCopia(), 99);
    // A finished copy leaves the same file names as before: the new one took the old one's place
    // and nothing lies beside it.
    EXPECT_EQ(ficheiros(), antes);
}

TEST_F(ActualizacaoListaTest, IdenticalWorkbookMakesTheBackupAndNoLog)
{
    const QString livro = escreveLivro(igual());
    frmArtigos w;
    confirmaInicio();
    espera(507);
    // With no difference found, message 509 stands where a run with changes gives 510. The backup
    // is made before the comparison, so it exists even so.
    espera(509);
    espera(511);
    w.actualizarlista(livro);
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(AL::CaminhoCopia(s.f.caminho())));
    EXPECT_FALSE(QFileInfo::exists(AL::CaminhoRegisto(livro)));
}

TEST_F(ActualizacaoListaTest, UnreadableWorkbookIsReportedBeforeAnyBackup)
{
    const QString livro = s.f.pasta(QStringLiteral("lista.xlsx"));
    QFile f(livro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    frmArtigos w;
    const QByteArray conteudo = s.f.conteudo();
    // The only message expected. The start is not confirmed, because the workbook is read before
    // that question is put.
    espera(5370);
    w.actualizarlista(livro);
    EXPECT_FALSE(QFileInfo::exists(AL::CaminhoCopia(s.f.caminho())));
    EXPECT_EQ(s.f.conteudo(), conteudo);

    // A workbook whose sheet states more than the program reads: said so, as the cause.
    const QString grande = escreveLivro(igual());
    // Only the size stated in the zip is raised, to about 1000 MiB; the file itself stays small.
    // The refusal must come from the stated size, with a message of its own.
    declaraTamanhoNoZip(grande, "xl/worksheets/sheet1.xml", 1000u * 1024 * 1024);
    espera(6904);
    w.actualizarlista(grande);
    EXPECT_FALSE(QFileInfo::exists(AL::CaminhoCopia(s.f.caminho())));
    EXPECT_EQ(s.f.conteudo(), conteudo);
}

TEST_F(ActualizacaoListaTest, ClosingTheDialogByItsFrameStopsWithNothingFurtherChanged)
{
    std::vector<LinhaFolha> linhas = igual();
    linhas[1].a = "1.1X";
    linhas[3].a = "1.3X";
    const QString livro = escreveLivro(linhas);
    frmArtigos w;
    confirmaInicio();
    espera(507);
    // Two rows differ but one dialog is queued. Closing its frame has to count as Terminar, so the
    // second difference, in row 4, is never asked about.
    scriptedHost().expectModal([](QWidget &d) { d.close(); return 0; }, QStringLiteral("frmActualizarLista"));
    espera(508);
    espera(511);
    w.actualizarlista(livro);
    EXPECT_EQ(codigos(DbOrcamento), (QStringList{"1", "1.1", "1.2", "1.3", "1.4", "1.5"}));
    EXPECT_EQ(w.actualizarListaOpcao, int(AL::Terminar));
}

TEST_F(ActualizacaoListaTest, ScanRulesOnEmptyRowsUnitsQuantitiesAndDeletes)
{
    // 29 empty rows are passed over and the row after them is still compared; 30 end the scan.
    for (int vazias : {29, 30}) {
        std::vector<LinhaFolha> linhas = igual();
        for (int i = 0; i < vazias; ++i)
            linhas.push_back({nullptr, nullptr, nullptr, 5}); // a quantity alone is an empty row
        linhas.push_back({"9", "Extra", "un", 1});
        std::vector<int> perguntadas;
        // Ignorar changes nothing, so the budget is still the fixture's for the next turn and for
        // the blocks below. With 29 empty rows the one question is about row 36, past the last
        // article.
        executa(escreveLivro(linhas), {AL::Ignorar}, &perguntadas);
        EXPECT_EQ(perguntadas.size(), vazias == 29 ? 1u : 0u) << vazias;
    }
    // A unit "0" and an empty or text quantity equal an article without unit or quantity;
    // a description with blanks around it equals the trimmed one.
    {
        std::vector<LinhaFolha> linhas = igual();
        linhas[5] = {"1.5", "  com 15 cm ", "0", std::nullopt};
        std::vector<int> perguntadas;
        // No answers are given, as none should be needed.
        const AL::Resultado r = executa(escreveLivro(linhas), {}, &perguntadas);
        EXPECT_TRUE(perguntadas.empty());
        EXPECT_FALSE(r.diferencaEncontrada);
        EXPECT_TRUE(r.esgotada);
    }
    // Deleting the article lets the same row meet the article that followed, which it equals.
    {
        std::vector<LinhaFolha> linhas = igual();
        linhas.erase(linhas.begin() + 2);
        std::vector<int> perguntadas;
        const AL::Resultado r = executa(escreveLivro(linhas), {AL::Eliminar}, &perguntadas);
        // Row 3 is asked about once, against 1.2. After the deletion it is compared again with
        // 1.3, and being equal it raises no second question.
        EXPECT_EQ(perguntadas, (std::vector<int>{3}));
        EXPECT_TRUE(r.esgotada);
        EXPECT_EQ(codigos(DbOrcamento), (QStringList{"1", "1.1", "1.3", "1.4", "1.5"}));
    }
}

TEST_F(ActualizacaoListaTest, SilentModeReplacesCodeAndQuantityOnlyDifferences)
{
    std::vector<LinhaFolha> linhas = igual();
    linhas[1] = {"1.1A", "Parede de alvenaria", "m2", 12}; // code and quantity: no question
    linhas[3] = {"1.3", "Enchimento novo", "m2", 3};      // description: asked
    std::vector<int> perguntadas;
    // The single answer goes to row 4, as row 2 takes none. A description that differs may mean
    // another article altogether, so silent mode does not settle it.
    executa(escreveLivro(linhas), {AL::Ignorar}, &perguntadas, true);
    EXPECT_EQ(perguntadas, (std::vector<int>{4}));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Art FROM Artigos WHERE ID = ?"), {s.f.art1}).toText(), QStringLiteral("1.1A"));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {s.f.art1}).toDouble(), 12);
}

TEST_F(ActualizacaoListaTest, ValueTooLongForItsFieldStopsTheScanAndKeepsEarlierChanges)
{
    std::vector<LinhaFolha> linhas = igual();
    linhas[1].a = "1.1A";
    // The bytes need a name of their own because the row keeps only the pointer. At 31 characters
    // the code is longer than its field takes.
    const QByteArray longo(31, 'x');
    linhas[3].a = longo.constData();
    const AL::Resultado r = executa(escreveLivro(linhas), {AL::Substituir, AL::Substituir});
    // The failure names the sheet row. What was done before it stays, so 1.1A is stored and logged
    // as the one entry, while 1.3 keeps its code.
    EXPECT_EQ(r.linhaFalha, 4);
    EXPECT_FALSE(r.falha.isEmpty());
    EXPECT_EQ(r.registo.size(), 1u);
    EXPECT_EQ(codigos(DbOrcamento), (QStringList{"1", "1.1A", "1.2", "1.3", "1.4", "1.5"}));
}

TEST(frmActualizarListaTest, EnterTakesTheSelectedOptionAndTerminarStopsWithoutSilentMode)
{
    AL::Diferenca d;
    AL::Artigo artigo;
    artigo.art = QStringLiteral("1.1");
    d.artigo = &artigo;
    d.campos = AL::CampoCodigo;
    frmActualizarLista dialogo;
    // The same dialog serves both turns, so Prepara must undo what the turn before left. While
    // there is an article to compare, Enter replaces it; once the list has run out there is
    // nothing to replace, so that option is disabled and Enter inserts.
    for (bool esgotada : {false, true}) {
        d.esgotada = esgotada;
        d.artigo = esgotada ? nullptr : &artigo;
        dialogo.Prepara(d, false, QLocale::c());
        dialogo.show();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent straight to the dialog, so the result does not depend on which control has the
        // focus.
        QCoreApplication::sendEvent(&dialogo, &enter);
        EXPECT_EQ(dialogo.actualizarListaOpcao, esgotada ? int(AL::Inserir) : int(AL::Substituir));
        EXPECT_EQ(dialogo.Substituir->isEnabled(), !esgotada);
    }
    dialogo.Prepara(d, true, QLocale::c());
    EXPECT_TRUE(dialogo.Check1->isChecked());
    dialogo.Terminar->click();
    EXPECT_EQ(dialogo.actualizarListaOpcao, int(AL::Terminar));
    // The box is ticked, yet Terminar leaves silent mode off: stopping must not carry the choice
    // over.
    EXPECT_FALSE(dialogo.NaoPerguntar);
}

} // namespace
