/*
 * Exercises the editor of a work's record, from reading its boxes to what ends up stored. The
 * fixture fixes the user's rights, the clock and the folders, then cria builds an editor and edita
 * also runs it modally with a driver that types and clicks. The driver runs inside the modal call,
 * so what it sets is in place before edita returns, and the editor is handed back alive for its
 * members to be read. Most cases then compare linhas, the row exactly as stored, with the row
 * before. A last group counts server round trips.
 */
#include "costcontrol/FixtureControlo.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/data/FichaObra.h"
#include "costcontrol/works/frmControleObras.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/TableWriter.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <map>
#include <memory>

namespace {

using LinhaObra = std::map<QString, QString>;

// A window that stands for another area's, recording what it was opened with.
class JanelaRegistada final : public ChildWindow
{
public:
    // The name given here becomes the name under which the opening is recorded.
    explicit JanelaRegistada(const QString &nome) : ChildWindow(nome) {}
    // Static, because the windows are created by the registry and may be gone when a case looks.
    // SetUp empties it so that openings of an earlier case are not counted.
    static inline QList<std::pair<QString, QVariantMap>> aberturas;

protected:
    // Dynamic properties are those set by name that the class does not declare, which is how the
    // editor hands over values such as Id or obra. They are copied at the moment of showing, so a
    // property set after the window is shown would not be recorded.
    void showEvent(QShowEvent *e) override
    {
        ChildWindow::showEvent(e);
        QVariantMap membros;
        for (const QByteArray &n : dynamicPropertyNames())
            membros.insert(QString::fromLatin1(n), property(n.constData()));
        aberturas.append({objectName(), membros});
    }
};

} // namespace

// A firm whose control folder holds the creator's cost-control file and the rights store, and a
// company folder of the outside program with its postings. The user may edit works' data unless a
// test says otherwise; today is 10/05/2024.
class frmControleObrasTest : public FixtureControlo
{
protected:
    // The rights are written through configuracao(), so the base fixture has to be ready before
    // concede is called. The clock is fixed because a new work takes its dates from today, and a
    // case can then expect 10/05/2024 in the box.
    void SetUp() override
    {
        // Taken first, so that a case skipped without a server puts back what was there.
        antes = {PastaControlo, PastaDadosEmpresa};
        modoAntes = ModoControloCustos;
        FixtureControlo::SetUp();
        // A skip in the base SetUp does not leave this function by itself, so it has to be tested.
        // TearDown runs even after a skip, which is why the old values are saved before this
        // point.
        if (IsSkipped())
            return;
        ASSERT_TRUE(empresa.isValid());
        PastaControlo = pasta;
        PastaDadosEmpresa = empresa.path() + QLatin1Char('/');
        ModoControloCustos = false;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        concede(QStringLiteral("1"));
        concede(QStringLiteral("1"), QStringLiteral("Reclamacoes"));
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        // Registrations left by other cases are dropped first. The commands that open windows are
        // enabled according to what is registered, so a leftover would change the result.
        WindowRegistry::clear();
        registerCostControlWindows();
        JanelaRegistada::aberturas.clear();
    }

    // Undoes SetUp for the globals. An empty value gives the clock back to the real time, and the
    // folders and the mode return to what they were before the case.
    void TearDown() override
    {
        WindowRegistry::clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = antes.first;
        PastaDadosEmpresa = antes.second;
        ModoControloCustos = modoAntes;
        FixtureControlo::TearDown();
    }

    // Stores a right for the current user, "1" to grant it and "0" to withdraw it. The editor has
    // to be opened after the change, as the cases do.
    void concede(const QString &valor, const QString &direito = QStringLiteral("Obras-editardados"))
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), direito, valor);
    }

    // Gives back the ID of the new row, which some cases use to tell rows of the same code apart.
    qint64 obra(const Campos &campos) { return insere(QStringLiteral("Obras"), campos); }

    // Every field of the rows of a code, by ID, as stored.
    std::vector<LinhaObra> linhas(const QString &codigo)
    {
        // Opened for reading alone, so that looking at the result cannot alter it.
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        std::vector<LinhaObra> r;
        for (db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM obras WHERE obra = ? ORDER BY ID"), {codigo});
             !rs.eof(); rs.moveNext()) {
            LinhaObra l;
            // Field names are put in lower case so that a lookup does not depend on how the column
            // was created. A null becomes "<null>", which keeps it apart from an empty text when
            // whole rows are compared.
            for (int i = 0; i < rs.fieldCount(); ++i)
                l[rs.fieldName(i).toLower()] = rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toText();
            r.push_back(l);
        }
        return r;
    }

    // Builds the editor without showing or loading it. The code is set before prepara runs, and
    // prepara is the place for members that must be in position before the load, such as
    // obracriadamanualmente or valorfaturacao.
    std::unique_ptr<frmControleObras> cria(const QString &codigo, const std::function<void(frmControleObras &)> &prepara = {})
    {
        std::unique_ptr<frmControleObras> j(dynamic_cast<frmControleObras *>(WindowRegistry::create(QStringLiteral("frmControleObras"))));
        EXPECT_TRUE(j);
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would be left
        // dangling and the window deleted twice.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->setProperty("CODIGOOBRA", codigo);
        j->setWindowTitle(codigo);
        if (prepara)
            prepara(*j);
        return j;
    }

    // Opens the editor modal, as its callers do, and works it with driver; questions asked while
    // it loads are queued by antesDeMostrar.
    std::unique_ptr<frmControleObras> edita(const QString &codigo, const std::function<void(frmControleObras &)> &driver,
                                            const std::function<void(frmControleObras &)> &prepara = {},
                                            const std::function<void()> &antesDeMostrar = {})
    {
        auto j = cria(codigo, prepara);
        // The driver is queued before runModal, which does not return until the editor is dealt
        // with. Capturing by reference is sound because the script runs inside this call.
        scriptedHost().expectModal([&](QWidget &w) {
            driver(static_cast<frmControleObras &>(w));
            return 0;
        });
        if (antesDeMostrar)
            antesDeMostrar();
        // The editor loads on the way to being shown, so a question asked by the load must have
        // its answer queued by this point.
        ui::dialogHost().runModal(*j);
        return j;
    }

    // Sends a single key press to the box, so the editor's handling of the key takes part, which
    // setText would bypass.
    static void prime(QWidget *w, Qt::Key tecla, const QString &texto)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w, &e);
    }

    // The outside program's postings: work code, client, side, operation, unit value, quantity.
    void lancamentos(const std::vector<std::tuple<const char *, double, const char *, const char *, double, double>> &linhas)
    {
        // The stock table is written with its one column and no rows, so that the folder has the
        // file. The postings come from the list given by the case.
        xbase::TableWriter stk(empresa.path(QStringLiteral("stk01.dbf")), {{QStringLiteral("CODIGO"), 'C', 10}});
        stk.finish();
        std::vector<PostingExterno> postings;
        for (const auto &[codigo, cliente, cf, op, vunit, valor] : linhas)
            postings.push_back(PostingExterno::De(codigo, cliente, cf, op, vunit, valor));
        EscrevePostingsExternos(empresa.path(), postings);
    }

    // The company folder of the outside program, removed with the fixture. A case that writes
    // nothing into it has a folder without tables.
    TempDir empresa;
    // Control folder and company folder as they were before the case, in that order.
    std::pair<QString, QString> antes;
    bool modoAntes = false;
};

// A comma followed by zero is still a whole number, but 7,5 is refused and not rounded. 2147483647
// is the largest value of 32 bits and is accepted; one more does not fit and gives no value. Dates
// are read day first with either separator and with blanks around them. 31/02/2024 does not exist
// and gives an invalid date, as do the year-first form and a date without a day.
TEST(FichaObraTextoTest, ReadsWholeNumbersAndDatesAsTheBoxesTakeThem)
{
    // The comma as decimal sign and the space between thousands come from the regional settings,
    // so they are fixed here and released at the end.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const struct
    {
        const char *texto;
        std::optional<qint32> inteiro;
    } inteiros[] = {{"7", 7}, {"7,0", 7}, {"-3", -3}, {"1 500", 1500}, {"7,5", std::nullopt}, {"", std::nullopt},
                    {"abc", std::nullopt}, {"2147483648", std::nullopt}, {"2147483647", 2147483647}};
    for (const auto &c : inteiros)
        EXPECT_EQ(FichaObraTexto::Inteiro(QString::fromUtf8(c.texto)), c.inteiro) << c.texto;
    const struct
    {
        const char *texto;
        QDate data;
    } datas[] = {{"01/03/2024", QDate(2024, 3, 1)}, {"1-3-2024", QDate(2024, 3, 1)}, {" 15/04/2024 ", QDate(2024, 4, 15)},
                 {"31/02/2024", QDate()}, {"2024-03-01", QDate()}, {"03/2024", QDate()}, {"", QDate()}};
    for (const auto &c : datas)
        EXPECT_EQ(FichaObraTexto::Data(QString::fromUtf8(c.texto)), c.data) << c.texto;
    // The loops use EXPECT, which goes on after a failure, so this line is reached and later cases
    // get the usual settings back.
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

TEST_F(frmControleObrasTest, ANewCodeIsWrittenOnlyByOkWithANewWorksValues)
{
    // Cancel, Esc and the title bar's button store nothing.
    for (const auto &fecha : std::vector<std::function<void(frmControleObras &)>>{
             [](frmControleObras &f) { f.Cancelar_Click(); }, [](frmControleObras &f) { f.Form_KeyDown(ui::vbKeyEscape); },
             [](frmControleObras &f) { f.close(); }}) {
        // A reference is typed before leaving, so there is something to lose: the case would prove
        // little if the editor were closed untouched.
        auto j = edita(QStringLiteral("N1"), [&](frmControleObras &f) {
            f.Text11->setText(QStringLiteral("7"));
            fecha(f);
        });
        EXPECT_TRUE(j->cancelado);
        EXPECT_TRUE(linhas(QStringLiteral("N1")).empty());
    }
    // Only loaded, for its director: nothing written either.
    auto oculta = cria(QStringLiteral("N1"));
    EXPECT_TRUE(ChamaOperacao(oculta.get(), "Carrega"));
    EXPECT_EQ(LePropriedade(oculta.get(), "DiretorObra").toString(), QString());
    EXPECT_TRUE(linhas(QStringLiteral("N1")).empty());

    // Both dates show today: the terms of a new work are 0, so the end falls on the start.
    auto j = edita(QStringLiteral("N1"), [](frmControleObras &f) {
        EXPECT_EQ(f.Text2->text(), QStringLiteral("10/05/2024"));
        EXPECT_EQ(f.Text5->text(), QStringLiteral("10/05/2024"));
        EXPECT_EQ(f.Combo1->currentIndex(), 0);
        EXPECT_TRUE(f.Check1->isChecked());
        EXPECT_TRUE(f.Eliminar->isHidden());
        f.Text11->setText(QStringLiteral("7"));
        f.Ok_Click();
    });
    EXPECT_FALSE(j->cancelado);
    const std::vector<LinhaObra> l = linhas(QStringLiteral("N1"));
    ASSERT_EQ(l.size(), 1u);
    // Lists the values that matter in a new row; fields not named here are not checked. The
    // untouched town is stored as one blank and not as an empty text, and the last three fields
    // stay null.
    const LinhaObra esperada = {{"nomeobra", ""}, {"localidade", " "}, {"donoobra", ""}, {"estado", "True"},
                            {"datainicio", "2024-05-10 00:00:00"}, {"valoradjudicacao", "0"}, {"valortrabalhosamais", "0"},
                            {"prazo", "0"}, {"prazoprorrogacao", "0"}, {"custosindiretos", "0"}, {"limitecustosmo", "0"},
                            {"controleplaneamento", "True"}, {"naoajudasdecusto", "False"}, {"ref", "7"}, {"nobra", "0"},
                            {"obracriadamanualmente", "<null>"}, {"retencaoobraemcurso", "<null>"}, {"linkproject", "<null>"}};
    for (const auto &[campo, valor] : esperada)
        EXPECT_EQ(l[0].at(campo), valor) << campo.toStdString();
}

TEST_F(frmControleObrasTest, AWorkMadeByHandStartsFinishedOutOfPlanningAndCanBeDeleted)
{
    // The flag is set between creation and load, because the load decides from it the starting
    // state, the planning mark and whether the delete button is shown.
    auto j = edita(
        QStringLiteral("MANUAL"),
        [](frmControleObras &f) {
            EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Obra Concluída"));
            EXPECT_FALSE(f.Check1->isChecked());
            EXPECT_FALSE(f.Eliminar->isHidden());
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("em desenvolvimento"));
            f.Eliminar_Click();
            f.Ok_Click();
        },
        [](frmControleObras &f) { f.obracriadamanualmente = true; });
    const std::vector<LinhaObra> l = linhas(QStringLiteral("MANUAL"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].at("estado"), QStringLiteral("False"));
    EXPECT_EQ(l[0].at("controleplaneamento"), QStringLiteral("False"));
    EXPECT_EQ(l[0].at("obracriadamanualmente"), QStringLiteral("True"));
}

TEST_F(frmControleObrasTest, TheEndDateFollowsTheStartAndTheTermsAndATermExpressionBecomesItsValue)
{
    // The end is the start plus both terms: 1 March plus 30 + 15 = 45 days is 15 April.
    const qint64 id = obra({{"obra", "T1"}, {"ref", qint64(3)}, {"datainicio", db::Value(QDate(2024, 3, 1))},
                            {"prazo", qint64(30)}, {"prazoprorrogacao", qint64(15)}});
    edita(QStringLiteral("T1"), [](frmControleObras &f) {
        EXPECT_EQ(f.Text5->text(), QStringLiteral("15/04/2024"));
        // Moving the start by one day moves the end by one day, to 16 April, with no other action.
        f.Text2->setText(QStringLiteral("02/03/2024"));
        EXPECT_EQ(f.Text5->text(), QStringLiteral("16/04/2024"));
        // Typed a key at a time: an expression the evaluator cannot finish stays as typed.
        for (const char *t : {"1", "10", "10+", "10+5"})
            f.Text3->setText(QString::fromLatin1(t));
        // The last text, 10+5, is replaced by 15. The end becomes 2 March plus 15 + 15 = 30 days,
        // which is 1 April.
        EXPECT_EQ(f.Text3->text(), QStringLiteral("15"));
        EXPECT_EQ(f.Text5->text(), QStringLiteral("01/04/2024"));
        // A text that gives no number is left in the box, and the end keeps the last date that
        // could be worked out.
        f.Text4->setText(QStringLiteral("abc"));
        EXPECT_EQ(f.Text4->text(), QStringLiteral("abc"));
        EXPECT_EQ(f.Text5->text(), QStringLiteral("01/04/2024"));
        // Ok names the box at fault and leaves the editor open, so that the user can correct it.
        // That is why several attempts fit in one driver.
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«Prorrogações (dias)» tem de ser um número inteiro"));
        f.Ok_Click();
        EXPECT_TRUE(f.isVisible());
        // 2,5 is a number but not a whole one, and days are whole, so the same message is due.
        f.Text4->setText(QStringLiteral("2,5"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«Prorrogações (dias)» tem de ser um número inteiro"));
        f.Ok_Click();
        f.Text4->setText(QStringLiteral("0"));
        f.Ok_Click();
    });
    const LinhaObra l = linhas(QStringLiteral("T1")).at(0);
    EXPECT_EQ(l.at("id"), QString::number(id));
    EXPECT_EQ(l.at("datainicio"), QStringLiteral("2024-03-02 00:00:00"));
    // The value of the expression is what is stored, not the text that was typed.
    EXPECT_EQ(l.at("prazo"), QStringLiteral("15"));
    EXPECT_EQ(l.at("prazoprorrogacao"), QStringLiteral("0"));
}

TEST_F(frmControleObrasTest, MoneyBoxesTypeTheSeparatorAndKeepOnlyNumbers)
{
    obra({{"obra", "M1"}, {"ref", qint64(4)}, {"valoradjudicacao", 1000.0}, {"valortrabalhosamais", 250.0}, {"CustosIndiretos", "12.5"}});
    edita(QStringLiteral("M1"), [](frmControleObras &f) {
        EXPECT_EQ(f.Text6->text(), QStringLiteral("1\u00A0000,00"));
        f.Text6->setText(QStringLiteral("12"));
        // The point key has to type a comma, the decimal sign of the settings. setText leaves the
        // cursor at the end, so the comma goes after 12 and the 5 inserted next goes after the
        // comma.
        prime(f.Text6, Qt::Key_Period, QStringLiteral("."));
        EXPECT_EQ(f.Text6->text(), QStringLiteral("12,"));
        f.Text6->insert(QStringLiteral("5"));
        // The handler is called directly instead of moving the focus. It rewrites the box in its
        // display form, here 12,5 as 12,50.
        f.Montante_LostFocus(f.Text6);
        EXPECT_EQ(f.Text6->text(), QStringLiteral("12,50"));
        f.Text8->setText(QStringLiteral("abc"));
        f.Montante_LostFocus(f.Text8);
        // The boxes differ on a text that is no number: this one falls back to 0, while Text7
        // below is emptied. Both end up stored as 0.
        EXPECT_EQ(f.Text8->text(), QStringLiteral("0"));
        f.Text9->setText(QStringLiteral("1500,5"));
        f.Montante_LostFocus(f.Text9);
        EXPECT_EQ(f.Text9->text(), QStringLiteral("1\u00A0500,50"));
        f.Text7->setText(QStringLiteral("xyz"));
        f.Montante_LostFocus(f.Text7);
        EXPECT_EQ(f.Text7->text(), QString());
        f.Ok_Click();
    });
    const LinhaObra l = linhas(QStringLiteral("M1")).at(0);
    EXPECT_EQ(l.at("valoradjudicacao"), QStringLiteral("12.5"));
    EXPECT_EQ(l.at("valortrabalhosamais"), QStringLiteral("0"));
    EXPECT_EQ(l.at("custosindiretos"), QStringLiteral("0"));
    // Kept in the form every machine reads alike.
    EXPECT_EQ(l.at("limitecustosmo"), QStringLiteral("1500.5"));
}

TEST_F(frmControleObrasTest, OkRefusesWhatItsFieldsCannotTakeAndWritesNothing)
{
    obra({{"obra", "R1"}, {"ref", qint64(5)}, {"NomeObra", "Escola"}});
    // The row before the attempts, compared whole, so that a write to a field the case did not
    // think of shows up too.
    const std::vector<LinhaObra> antes = linhas(QStringLiteral("R1"));
    const struct
    {
        // A pointer to member picks the box of each row, so one loop serves boxes of different
        // names. A null text stands for 256 letters, one more than the field's 255.
        QLineEdit *frmControleObras::*caixa;
        const char *texto;
        const char *mensagem;
    } casos[] = {
        {&frmControleObras::Text11, "abc", "É obrigatório a introdução da referência (numerica) da obra"},
        {&frmControleObras::Text11, "7,5", "É obrigatório a introdução da referência (numerica) da obra"},
        {&frmControleObras::Text11, "", "É obrigatório a introdução da referência (numerica) da obra"},
        {&frmControleObras::Text12, "2,5", "«Nº de Obra» tem de ser um número inteiro"},
        {&frmControleObras::Text3, "99999999999", "«Prazo Inicial (dias)» tem de ser um número inteiro"},
        {&frmControleObras::Text6, "dez", "«Valor Adjudicação» tem de ser um número"},
        {&frmControleObras::Text10, nullptr, "«Localidade» tem 256 caracteres e o campo só aceita 255"},
    };
    for (const auto &c : casos) {
        edita(QStringLiteral("R1"), [&](frmControleObras &f) {
            (f.*c.caixa)->setText(c.texto ? QString::fromUtf8(c.texto) : QString(256, u'x'));
            // A valid change is made alongside the bad one. If the fields were written one by one
            // before the check, the new name would reach the file and the comparison would fail.
            f.Text1->setPlainText(QStringLiteral("Escola nova"));
            // The message is queued before Ok, as it opens inside that call. The editor stays
            // visible afterwards and has to be closed by Cancelar.
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.mensagem));
            f.Ok_Click();
            EXPECT_TRUE(f.isVisible());
            f.Cancelar_Click();
        });
        EXPECT_EQ(linhas(QStringLiteral("R1")), antes) << c.mensagem;
    }
    // A work number that is no number is simply not written.
    edita(QStringLiteral("R1"), [](frmControleObras &f) {
        // The work number treats texts differently: 2,5 is refused with a message, but abc is let
        // through, the editor closes and the stored row stays as it was.
        f.Text12->setText(QStringLiteral("abc"));
        f.Ok_Click();
    });
    EXPECT_EQ(linhas(QStringLiteral("R1")), antes);
}

TEST_F(frmControleObrasTest, OkWritesOnlyWhatTheUserChanged)
{
    // One person on file besides the stored director, who is not among them.
    insere(QStringLiteral("Responsaveis"), {{"nome", "Ana Lobo"}});
    // Values no box shows as stored: a director no longer among the people, an amount with more
    // decimals than shown, a limit in the Portuguese form, a state that is no 1, an odd retention.
    obra({{"obra", "D1"}, {"ref", qint64(8)}, {"nobra", qint64(2)}, {"NomeObra", "Pavilhão"}, {"donoobra", "Rui Antigo"},
          {"valoradjudicacao", 1234.567}, {"LIMITECUSTOSMO", "1.234,5"}, {"CustosIndiretos", "12.25"}, {"Estado", false},
          {"retencaoobraemcurso", 7.0}, {"datainicio", db::Value(QDate(2024, 1, 8))}, {"prazo", qint64(100)}});
    // Kept to compare the whole row after a save that changed the name alone.
    const LinhaObra antes = linhas(QStringLiteral("D1")).at(0);
    auto j = edita(QStringLiteral("D1"), [](frmControleObras &f) {
        EXPECT_EQ(f.Combo2->currentText(), QStringLiteral("Rui Antigo"));
        // Three entries: "---", Ana Lobo, and the stored director, added so that opening the
        // record does not lose him.
        EXPECT_EQ(f.Combo2->count(), 3);
        EXPECT_EQ(f.Text9->text(), QStringLiteral("1\u00A0234,50"));
        // 12.25 is shown with one decimal as 12,3. Writing the box back would store 12.3, so the
        // equality below shows that an untouched box is not written.
        EXPECT_EQ(f.Text8->text(), QStringLiteral("12,3"));
        f.Text1->setPlainText(QStringLiteral("Pavilhão desportivo"));
        f.Ok_Click();
    });
    EXPECT_EQ(j->DiretorObra, QStringLiteral("Rui Antigo"));
    LinhaObra depois = linhas(QStringLiteral("D1")).at(0);
    EXPECT_EQ(depois.at("nomeobra"), QStringLiteral("Pavilhão desportivo"));
    // The name is put back in the copy in memory, not in the file, so one comparison covers the
    // remaining fields.
    depois["nomeobra"] = antes.at("nomeobra");
    EXPECT_EQ(depois, antes);

    // Another director chosen, then "---": each stored as chosen.
    for (const char *nome : {"Ana Lobo", "---"}) {
        // The editor is opened anew for each choice, so the second pass starts from the director
        // stored by the first.
        auto d = edita(QStringLiteral("D1"), [&](frmControleObras &f) {
            f.Combo2->setCurrentText(QString::fromUtf8(nome));
            f.Ok_Click();
        });
        EXPECT_EQ(linhas(QStringLiteral("D1")).at(0).at("donoobra"), QString::fromUtf8(nome));
    }
    auto d = cria(QStringLiteral("D1"));
    d->Carrega();
    // The dashes are stored as a director's name like another, and on loading they are found again
    // as the list's first entry.
    EXPECT_EQ(d->DiretorObra, QStringLiteral("---"));
    EXPECT_EQ(d->Combo2->currentIndex(), 0);
}

TEST_F(frmControleObrasTest, TheRowOfLowestWorkNumberIsEdited)
{
    // The row with the higher number is inserted first and gets the lower ID. An editor that took
    // the first row by ID would show "cinco" and fail here.
    const qint64 alto = obra({{"obra", "DUP"}, {"ref", qint64(1)}, {"nobra", qint64(5)}, {"NomeObra", "cinco"}});
    const qint64 baixo = obra({{"obra", "DUP"}, {"ref", qint64(1)}, {"nobra", qint64(2)}, {"NomeObra", "dois"}});
    edita(QStringLiteral("DUP"), [](frmControleObras &f) {
        EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("dois"));
        f.Text1->setPlainText(QStringLiteral("dois editado"));
        f.Ok_Click();
    });
    const std::vector<LinhaObra> l = linhas(QStringLiteral("DUP"));
    ASSERT_EQ(l.size(), 2u);
    // linhas orders by ID, so the row left alone comes first and the edited one second.
    EXPECT_EQ(l[0].at("id"), QString::number(alto));
    EXPECT_EQ(l[0].at("nomeobra"), QStringLiteral("cinco"));
    EXPECT_EQ(l[1].at("id"), QString::number(baixo));
    EXPECT_EQ(l[1].at("nomeobra"), QStringLiteral("dois editado"));
}

TEST_F(frmControleObrasTest, WithoutTheRightOrOnAReadOnlyFileNothingCanBeChanged)
{
    obra({{"obra", "L1"}, {"ref", qint64(9)}, {"NomeObra", "Lar"}});
    const std::vector<LinhaObra> antes = linhas(QStringLiteral("L1"));
    // Two separate causes, one per pass: first the right is withdrawn with a writable file, then
    // the right is given back and the file is made read-only. Granting the right again matters, or
    // the second pass would pass for the first reason.
    for (const bool soLeitura : {false, true}) {
        concede(soLeitura ? QStringLiteral("1") : QStringLiteral("0"));
        if (soLeitura)
            QFile::setPermissions(caminho(), QFileDevice::ReadOwner);
        auto j = edita(QStringLiteral("L1"), [](frmControleObras &f) {
            EXPECT_TRUE(f.soLeitura());
            for (QWidget *w : std::initializer_list<QWidget *>{f.Text11, f.Text12, f.Text1, f.Text10, f.Combo1, f.Check1, f.Text6,
                                                               f.Text7, f.Text2, f.Text3, f.Text4, f.Combo2, f.Text8, f.Text9,
                                                               f.Check2, f.Text13, f.Check3, f.Check4, f.Check5, f.Check6,
                                                               f.Option1, f.Option2, f.Text14})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            // A disabled box still accepts text set from code. Ok is then pressed with a real
            // difference in the box, which shows that the save itself is held back and not just
            // the typing.
            f.Text1->setPlainText(QStringLiteral("mudado"));
            f.Ok_Click();
        });
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(linhas(QStringLiteral("L1")), antes);
    }
    // The owner's right to write is given back, as the second pass had left the file readable
    // alone.
    QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(frmControleObrasTest, CostControlModeShowsTheCoreAndLeavesTheHiddenFieldsAsStored)
{
    // The mode is set before the editor is made. TearDown puts back the value that was there
    // before the case.
    ModoControloCustos = true;
    // The hidden fields get values that differ from a new work's, such as naoajudasdecusto true
    // and a limit of 500, so a save that wrote defaults for them would show.
    obra({{"obra", "C1"}, {"ref", qint64(2)}, {"nobra", qint64(3)}, {"controleplaneamento", true}, {"naoajudasdecusto", true},
          {"LIMITECUSTOSMO", "500"}, {"NomeObra", "Ponte"}});
    const LinhaObra antes = linhas(QStringLiteral("C1")).at(0);
    edita(QStringLiteral("C1"), [](frmControleObras &f) {
        // A twip is 1/1440 of an inch, so at 96 dots per inch a pixel is 15 of them, and the sizes
        // stand for 506 by 457 pixels.
        EXPECT_EQ(ui::twips::fromPixelsX(f.width()), 7590);
        EXPECT_EQ(ui::twips::fromPixelsY(f.height()), 6855); // whole pixels
        for (QWidget *w : std::initializer_list<QWidget *>{f.Check1, f.Label11, f.Text9, f.Label13, f.Check2, f.Label15, f.Text12,
                                                           f.Painel, f.Garantias})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(f.Ok->isVisible());
        EXPECT_TRUE(f.Cancelar->isVisible());
        f.Text1->setPlainText(QStringLiteral("Ponte nova"));
        f.Ok_Click();
    });
    LinhaObra depois = linhas(QStringLiteral("C1")).at(0);
    EXPECT_EQ(depois.at("nomeobra"), QStringLiteral("Ponte nova"));
    // The changed name is evened out in the copy, leaving the comparison to the fields the user
    // could not see.
    depois["nomeobra"] = antes.at("nomeobra");
    EXPECT_EQ(depois, antes);
}

TEST_F(frmControleObrasTest, TheOpenTotalGuardsTheFinishedFlag)
{
    obra({{"obra", "G1"}, {"ref", qint64(1)}});
    // With no guarantees on file the total is 0,00 and the flag can be set without a question.
    // Cancelar discards it, so the second half starts from the same record.
    edita(QStringLiteral("G1"), [](frmControleObras &f) {
        EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 0,00"));
        EXPECT_EQ(f.MSFG->Rows(), 1);
        f.Check3->click();
        EXPECT_TRUE(f.Check3->isChecked());
        f.Cancelar_Click();
    });

    // A guarantee without a number and not active, but with 10 still open.
    insere(QStringLiteral("garantias"), {{"numero", db::Value()}, {"entidade", "Banco B"}, {"data", db::Value(QDate(2023, 6, 1))},
                                         {"obra", "G1"}, {"valorinicial", 1500.0}, {"valoratual", 10.0}, {"ativa", false}});
    insere(QStringLiteral("garantias"), {{"numero", "G-7"}, {"entidade", "Banco A"}, {"data", db::Value(QDate(2022, 1, 5))},
                                         {"obra", "G1"}, {"valorinicial", 2000.0}, {"valoratual", 0.0}, {"ativa", true}});
    // Belongs to G12, whose code begins with G1. A match on the beginning of the code would bring
    // in its 9 and make the total 19.
    insere(QStringLiteral("garantias"), {{"numero", "X"}, {"entidade", "Outro"}, {"data", db::Value(QDate(2022, 1, 5))},
                                         {"obra", "G12"}, {"valorinicial", 9.0}, {"valoratual", 9.0}, {"ativa", true}});
    edita(QStringLiteral("G1"), [](frmControleObras &f) {
        // The heading and the two guarantees of G1. The one of 2022 comes first although it was
        // inserted second.
        ASSERT_EQ(f.MSFG->Rows(), 3);
        const QStringList primeira = {f.MSFG->TextMatrix(1, 1), f.MSFG->TextMatrix(1, 2), f.MSFG->TextMatrix(1, 3),
                                      f.MSFG->TextMatrix(1, 5), f.MSFG->TextMatrix(1, 6)};
        EXPECT_EQ(primeira, (QStringList{"G-7", "Banco A", "05/01/2022", "2\u00A0000,00", "0,00"}));
        EXPECT_EQ(f.MSFG->TextMatrix(2, 1), QString());
        // A width of 0 hides the column while its cells can still be read.
        EXPECT_EQ(f.MSFG->ColWidth(0), 0);
        EXPECT_EQ(f.MSFG->ColWidth(4), 0);
        // The open total adds the current values and not the initial ones: 10 + 0 = 10.
        EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 10,00"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("existem garantias ativas"));
        f.Check3->click();
        // After the message the box must go back to unchecked, although the click had already
        // switched it.
        EXPECT_FALSE(f.Check3->isChecked());
        f.Cancelar_Click();
    });
}

TEST_F(frmControleObrasTest, WithoutTheGuaranteesRightTheTabShowsNoneSaysWhyAndItsCommandsAreClosed)
{
    obra({{"obra", "G1"}, {"ref", qint64(1)}});
    insere(QStringLiteral("garantias"), {{"numero", "G-7"}, {"entidade", "Banco A"}, {"data", db::Value(QDate(2022, 1, 5))},
                                         {"obra", "G1"}, {"valorinicial", 2000.0}, {"valoratual", 10.0}, {"ativa", true}});
    // Both windows are registered, so the commands cannot be closed for want of a window. The tip
    // expected below is the one about access.
    for (const char *nome : {"frmGarantiasEditar", "frmControleR2"})
        WindowRegistry::registerWindow(QString::fromLatin1(nome), QString(), WindowRegistry::Policy::New,
                                       [n = QString::fromLatin1(nome)] { return new JanelaRegistada(n); });
    concede(QStringLiteral("0"), QStringLiteral("Reclamacoes"));
    edita(QStringLiteral("G1"), [](frmControleObras &f) {
        // The guarantee is on file, but the list shows its heading alone and the total is 0,00, so
        // the figure does not leak past the missing right.
        EXPECT_EQ(f.MSFG->Rows(), 1);
        EXPECT_EQ(f.MSFG->toolTip(), QStringLiteral("Não tem acesso às garantias."));
        EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 0,00"));
        for (CommandB *botao : {f.Inserir, f.reclamacoes}) {
            EXPECT_FALSE(botao->isEnabled()) << botao->objectName().toStdString();
            EXPECT_EQ(botao->toolTip(), QStringLiteral("Não tem acesso às garantias."));
        }
        // Called directly, past the disabled button: the command itself must refuse too. The empty
        // list of openings at the end confirms it.
        f.Inserir_Click();
        f.Cancelar_Click();
    });
    EXPECT_TRUE(JanelaRegistada::aberturas.isEmpty());
}

TEST_F(frmControleObrasTest, TheRetentionIsHeldOnTheWorksClientInvoicing)
{
    // The client's postings come to 500 + 500 - 200 = 800, and the correction of 50 inserted below
    // makes 850. The supplier's 900 and the 7777 of OB12 would show at once if they were counted.
    lancamentos({{"OB1", 101, "C", "S", 100, 5},  // invoiced 500
                 {"ob1", 101, "C", "S", 100, 5},  // and 500 under the code in other case: the same work
                 {"OB1", 101, "C", "E", 50, 4},   // credited 200
                 {"OB1", 102, "F", "S", 900, 1},  // a supplier's
                 {"OB12", 101, "C", "S", 7777, 1}}); // another work
    insere(QStringLiteral("correcaoclientes"),
           {{"cliente", "101"}, {"obra", "OB1"}, {"descricao", "acerto"}, {"valor", 50.0}, {"data", db::Value(QDate(2024, 3, 1))}});
    insere(QStringLiteral("garantias"), {{"entidade", "Banco"}, {"data", db::Value(QDate(2023, 6, 1))}, {"obra", "OB1"},
                                         {"valorinicial", 10.0}, {"valoratual", 10.0}, {"ativa", true}});
    obra({{"obra", "OB1"}, {"ref", qint64(1)}, {"retencaoobraemcurso", 10.0}});
    auto j = edita(QStringLiteral("OB1"), [](frmControleObras &f) {
        EXPECT_TRUE(f.Check6->isChecked());
        EXPECT_TRUE(f.Option2->isChecked());
        EXPECT_FALSE(f.Text15->isVisible());
        // The work is stored with a rate of 10, so the retention is 10% of 850 = 85. The open
        // total adds the guarantee's 10 to it and gives 95,00.
        EXPECT_EQ(f.Text16->text(), QStringLiteral("85"));
        EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 95,00"));
        // The total once read serves the other rate too.
        f.Option1->click();
        // At the other rate it is 5% of 850 = 42.5, shown rounded to 43. The two rates have a box
        // each, and the one not chosen is hidden.
        EXPECT_EQ(f.Text15->text(), QStringLiteral("43"));
        EXPECT_TRUE(f.Text15->isVisible());
        EXPECT_FALSE(f.Text16->isVisible());
        // No longer running: the list again, the open total alone, and 0 stored.
        f.Check6->click();
        EXPECT_FALSE(f.Option1->isEnabled());
        EXPECT_FALSE(f.Text15->isVisible());
        // The 85 or 43 held back no longer counts, which leaves the guarantee's 10.
        EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 10,00"));
        f.Ok_Click();
    });
    EXPECT_DOUBLE_EQ(j->valorfaturacao, 850);
    // Switching the retention off stores 0 and not null, unlike a new work where the box was not
    // touched.
    EXPECT_EQ(linhas(QStringLiteral("OB1")).at(0).at("retencaoobraemcurso"), QStringLiteral("0"));
}

TEST_F(frmControleObrasTest, ACallersTotalSparesTheReadAndAnUnreadableFolderLeavesTheRetentionEmpty)
{
    obra({{"obra", "W5"}, {"ref", qint64(1)}, {"retencaoobraemcurso", 5.0}});
    // The company folder holds no postings: a total the caller knows reads nothing there.
    auto j = edita(
        QStringLiteral("W5"),
        [](frmControleObras &f) {
            // 5% of the 12000 given by the caller is 600. The folder has no tables, so a read
            // would have shown the warning label that is checked as hidden below.
            EXPECT_EQ(f.Text15->text(), QStringLiteral("600"));
            EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 600,00"));
            EXPECT_FALSE(f.LabelRetencao->isVisible());
            f.Cancelar_Click();
        },
        [](frmControleObras &f) { f.valorfaturacao = 12000; });
    EXPECT_DOUBLE_EQ(j->valorfaturacao, 12000);

    obra({{"obra", "W10"}, {"ref", qint64(2)}, {"retencaoobraemcurso", 10.0}});
    // Points at a folder that was not created, so that the read fails.
    PastaDadosEmpresa = empresa.path(QStringLiteral("em falta")) + QLatin1Char('/');
    // A total of 0 from the caller counts as not known, so this time the postings are read. The
    // question about trying again appears during the load, so its answer, No, is queued before the
    // show.
    j = edita(
        QStringLiteral("W10"),
        [](frmControleObras &f) {
            // The retention stays empty, as a 0 would read as a work with nothing invoiced. The
            // label explains why.
            EXPECT_EQ(f.Text16->text(), QString());
            EXPECT_TRUE(f.LabelRetencao->isVisible());
            EXPECT_TRUE(f.LabelRetencao->text().startsWith(QStringLiteral("Não foi possível ler os movimentos do programa comercial")));
            EXPECT_EQ(f.Label20->text(), QStringLiteral("Total de garantias em aberto: 0,00"));
            f.Cancelar_Click();
        },
        [](frmControleObras &f) { f.valorfaturacao = 0; },
        [] { scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja tentar novamente?")); });
    EXPECT_DOUBLE_EQ(j->valorfaturacao, 0);
    // A folder without the postings table: told, not taken for no invoicing.
    PastaDadosEmpresa = empresa.path() + QLatin1Char('/');
    // The folder now exists and has the stock table, but not the postings. The warning must name
    // the missing table, stkcc1.
    xbase::TableWriter stk(empresa.path(QStringLiteral("stk01.dbf")), {{QStringLiteral("CODIGO"), 'C', 10}});
    stk.finish();
    edita(QStringLiteral("W10"), [](frmControleObras &f) {
        EXPECT_TRUE(f.LabelRetencao->isVisible());
        EXPECT_TRUE(f.LabelRetencao->text().contains(QStringLiteral("stkcc1")));
        f.Cancelar_Click();
    });
}

TEST_F(frmControleObrasTest, TheComplaintsAreCountedByTheWorksReference)
{
    obra({{"obra", "Q1"}, {"ref", qint64(7)}});
    // The complaints store does not exist yet, so the caption carries no count and no error is
    // expected.
    edita(QStringLiteral("Q1"), [](frmControleObras &f) {
        EXPECT_EQ(f.reclamacoes->Caption(), QStringLiteral("Reclamações"));
        f.Cancelar_Click();
    });
    {
        db::Database r = db::Database::create(pasta + QStringLiteral("carvelo.rclm"));
        r.createTable({QStringLiteral("Rclm"),
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obraref"), 50)},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
        // Three rows have the reference 7. The 17 is there to catch a match on part of the text,
        // which would make 4.
        for (const char *ref : {"7", "7", "17", "7"})
            r.execute(fixtureDoor(), QStringLiteral("INSERT INTO Rclm (obraref) VALUES (?)"), {QString::fromLatin1(ref)});
    }
    edita(QStringLiteral("Q1"), [](frmControleObras &f) {
        EXPECT_EQ(f.reclamacoes->Caption(), QStringLiteral("Reclamações (3)"));
        f.Cancelar_Click();
    });
}

TEST_F(frmControleObrasTest, TheGuaranteeEditorAndTheComplaintsOpenByNameOnceThereAreWindows)
{
    // The ID is kept to recognise the guarantee when the double click hands it to the editor.
    const qint64 id = insere(QStringLiteral("garantias"), {{"entidade", "Banco"}, {"data", db::Value(QDate(2023, 6, 1))},
                                                           {"obra", "P1"}, {"valorinicial", 10.0}, {"valoratual", 0.0}});
    obra({{"obra", "P1"}, {"ref", qint64(12)}});
    edita(QStringLiteral("P1"), [](frmControleObras &f) {
        // SetUp cleared the registry and these two windows are not among the cost-control ones, so
        // both commands are closed, with the tip for something not available.
        for (CommandB *b : {f.Inserir, f.reclamacoes}) {
            EXPECT_FALSE(b->isEnabled());
            EXPECT_EQ(b->toolTip(), QStringLiteral("Não disponível nesta versão"));
        }
        f.Cancelar_Click();
    });

    for (const char *nome : {"frmGarantiasEditar", "frmControleR2"})
        WindowRegistry::registerWindow(QString::fromLatin1(nome), QString(), WindowRegistry::Policy::New,
                                       [n = QString::fromLatin1(nome)] { return new JanelaRegistada(n); });
    edita(QStringLiteral("P1"), [&](frmControleObras &f) {
        EXPECT_TRUE(f.Inserir->isEnabled());
        // Three answers are queued ahead, one for each window opened below: the new guarantee, the
        // existing one and the complaints.
        for (int i = 0; i < 3; ++i)
            scriptedHost().expectModal([](QWidget &) { return 0; });
        f.Inserir_Click();
        // The double click works on the grid's current row, so the first guarantee is made current
        // before it.
        f.MSFG->setRow(1);
        f.MSFG_DblClick();
        f.reclamacoes_Click();
        f.Cancelar_Click();
    });
    ASSERT_EQ(JanelaRegistada::aberturas.size(), 3);
    const auto &[novo, membrosNovo] = JanelaRegistada::aberturas[0];
    EXPECT_EQ(novo, QStringLiteral("frmGarantiasEditar"));
    // An Id of 0 tells the guarantee editor to start a new one; the second opening carries the ID
    // of the stored row.
    EXPECT_EQ(membrosNovo.value(QStringLiteral("Id")).toLongLong(), 0);
    EXPECT_EQ(membrosNovo.value(QStringLiteral("obra")).toString(), QStringLiteral("P1"));
    EXPECT_EQ(JanelaRegistada::aberturas[1].second.value(QStringLiteral("Id")).toLongLong(), id);
    const auto &[queixas, membrosQueixas] = JanelaRegistada::aberturas[2];
    EXPECT_EQ(queixas, QStringLiteral("frmControleR2"));
    // The complaints are looked up by the work's reference, handed over as text, with the code
    // alongside.
    EXPECT_EQ(membrosQueixas.value(QStringLiteral("obraref")).toString(), QStringLiteral("12"));
    EXPECT_EQ(membrosQueixas.value(QStringLiteral("obra")).toString(), QStringLiteral("P1"));
}

TEST_F(frmControleObrasTest, OpeningAddsTheRecordsFieldsAnOlderFileLacks)
{
    obra({{"obra", "U1"}, {"ref", qint64(1)}});
    // Takes four columns out of the table, leaving it as an older file has it.
    altera([](db::Database &base) {
        semCampos(base, QStringLiteral("Obras"), {QStringLiteral("linkproject"), QStringLiteral("mostracompras"),
                                                  QStringLiteral("CustosIndiretos"), QStringLiteral("LIMITECUSTOSMO")});
    });
    auto j = cria(QStringLiteral("U1"));
    // The load runs with an empty list of messages: adding the columns must not ask or tell the
    // user anything.
    comMensagens({},
                 [&] {
                     j->Carrega();
                     return 0;
                 });
    // The file is opened again for the check, so the columns are looked for in what was stored and
    // not in what the editor holds.
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    for (const char *campo : {"linkproject", "mostracompras", "CustosIndiretos", "LIMITECUSTOSMO"})
        EXPECT_TRUE(base.hasField(QStringLiteral("Obras"), QString::fromLatin1(campo))) << campo;
    // The column just added has no value for this row, and the box shows 0 for it.
    EXPECT_EQ(j->Text8->text(), QStringLiteral("0"));
}

namespace {

class frmControleObrasServidor : public frmControleObrasTest
{
protected:
    // The engine is chosen in the constructor because it has to be set before SetUp runs.
    frmControleObrasServidor() { motor = Motor::Servidor; }
};

// On the server, Ok on a work's record costs three round trips whichever session it is lent:
// whether the firm's tables are as the session saw them, the stored record read again inside
// the save's transaction, and the changed field's write sent with the commit. The table's
// definition another session read under the same catalogue is not asked again.
TEST_F(frmControleObrasServidor, OkSavesTheRecordInThreeExchanges)
{
    obra({{"obra", "D1"}, {"ref", qint64(8)}, {"nobra", qint64(2)}, {"NomeObra", "Pavilhão"}, {"Estado", true}});
    // Two different names, so that both passes have a change to save. The second goes through a
    // new editor, which shows that the cost does not depend on being the first save.
    for (const char *nome : {"Pavilhão desportivo", "Pavilhão municipal"}) {
        SCOPED_TRACE(nome);
        edita(QStringLiteral("D1"), [&](frmControleObras &f) {
            f.Text1->setPlainText(QString::fromUtf8(nome));
            // The counter is read after the editor is loaded and the text typed, so the difference
            // covers Ok alone.
            const quint64 trocas = db::serverExchanges();
            f.Ok_Click();
            // An upper limit: fewer exchanges would pass, a fourth would fail.
            EXPECT_LE(db::serverExchanges() - trocas, 3u);
        });
        EXPECT_EQ(linhas(QStringLiteral("D1")).at(0).at("nomeobra"), QString::fromUtf8(nome));
    }
}

} // namespace
