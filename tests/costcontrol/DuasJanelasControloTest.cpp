/*
 * Runs the shared two-window tests over the cost-control editors and the works register. Each
 * editor is described by a bundle of callbacks: one stores the starting record, one opens a window
 * on it, one types into a field and confirms, and others read the database, read the window,
 * delete the record and count what is left. The starting record has to be stored before a window
 * is opened, since the windows are pointed at it by its keys. The field number 0 or 1 chooses
 * between two columns of the same record, so two windows can change the same field or different
 * ones. The fixtures pin the clock, the locale and the global variables the windows read.
 */
#include "costcontrol/FixtureJanelasControlo.h"
#include "costcontrol/works/FixtureRegistoObras.h"

#include "budget/FixtureOrcamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/monthly/frmCustosMaoObra.h"
#include "costcontrol/sheet/frmControleConcluirFornec.h"
#include "costcontrol/sheet/frmControleForn.h"
#include "costcontrol/sheet/frmControleLancamentosClientes2.h"
#include "costcontrol/sheet/frmMapaCompEmpresasFaturacao.h"
#include "costcontrol/works/frmCCConfigurarUtilizadores.h"
#include "costcontrol/works/frmControleObras.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Declared ahead of its body so that the alias below can name the editor type whose callbacks take
// this fixture by reference.
class DuasJanelasControlo;
using EditorControlo = EditorDuasJanelas<DuasJanelasControlo>;

// The cost-control editors with two windows on one record of the firm's control file; today
// 10/05/2024, pt_PT.
class DuasJanelasControlo : public FixtureJanelasControlo,
                            public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    // Order matters: the global is saved, the base fixture is built, and then the locale, clock
    // and globals are set for the test.
    void SetUp() override
    {
        // Saved before the base SetUp because TearDown also runs after a skip and writes this
        // value back; saved later, a skipped test would leave false in the global.
        modoAntes = ModoControloCustos;
        FixtureJanelasControlo::SetUp();
        if (IsSkipped())
            return;
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // A fixed "now" keeps the dates stored below in a known relation to today: the monthly row
        // of 1 April 2024 belongs to the month before it.
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        ModoControloCustos = false;
        NumeroDocumento = 0;
    }

    // Puts back what outlives the test object: the globals, the clock and the locale are
    // process-wide and would otherwise leak into the next test.
    void TearDown() override
    {
        ModoControloCustos = modoAntes;
        NumeroDocumento = 0;
        PastaObras.clear();
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureJanelasControlo::TearDown();
    }

public:
    using FixtureJanelasControlo::altera;
    using FixtureJanelasControlo::avaliacao;
    using FixtureJanelasControlo::criaDeclarada;
    using FixtureJanelasControlo::defineDefinicao;
    using FixtureJanelasControlo::concede;
    using FixtureJanelasControlo::insere;

    // Opens its own read-only connection on every call, so it sees what is stored in the control
    // file and not what a window still holds in memory. A null comes back as an empty string, so
    // the caller can't tell the two apart.
    QString le(const QString &sql)
    {
        const db::Value v = db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql);
        return v.isNull() ? QString() : v.toText();
    }
    // The table name is pasted into the SQL, so it must be a plain identifier. An empty result
    // converts to 0.
    int conta(const QString &tabela) { return le(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }
    void executa(const QString &sql) { controlo().execute(fixtureDoor(), sql); }
    QString pastaRaiz(const QString &nome) { return raiz.path(nome); }
    QString pessoal() const { return base(QStringLiteral("carvelo.ajudascusto")); }
    using FixtureJanelasControlo::tecla;
    // The supplier-evaluation file with every field a supply's conclusion reads.
    void avaliacaoCompleta()
    {
        // Eight fields are listed here and the loop below adds criterio1 to criterio5, which makes
        // thirteen.
        db::TableDef t{QStringLiteral("Avaliacao"),
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor")),
                        db::FieldDef::text(QStringLiteral("obra"), 255, true), db::FieldDef::make(QStringLiteral("data"), db::FieldType::Date),
                        db::FieldDef::text(QStringLiteral("utilizador"), 255, true), db::FieldDef::text(QStringLiteral("Obs"), 255, true),
                        db::FieldDef::boolean(QStringLiteral("atrasonacompra")), db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
        for (int k = 1; k <= 5; ++k)
            t.fields.push_back(db::FieldDef::longField(QStringLiteral("criterio%1").arg(k)));
        // The lambda holds the definition by reference, so it is valid only while this method is
        // still running.
        MotorFirma::recria(avaliacao(), [&t](db::Database &aval) { aval.createTable(t); });
    }

    // A purchase of the job's budget, whose invoices the invoicing window lists.
    std::optional<FixtureOrcamento> orcamento;
    // Key of the purchase stored by the invoices editor; 0 until its starting record is written.
    // The opened window and every invoice query take it from here.
    qint64 compra = 0;
    // Reads through the shared budget connection, unlike le(), and binds the purchase's key as the
    // one parameter, so the SQL passed in needs exactly one question mark. Null becomes an empty
    // string.
    QString leOrcamento(const QString &sql)
    {
        const db::Value v = DbOrcamento.scalar(sql, {compra});
        return v.isNull() ? QString() : v.toText();
    }

    // Value of the global before the test, held from SetUp to TearDown.
    bool modoAntes = false;
};

// A window the registry made; closing it deletes it, so it is held weakly.
std::shared_ptr<QObject> controloGuarda(QObject *j)
{
    // The deleter ignores the raw pointer it is handed and asks the QPointer instead. If the
    // window was closed and has deleted itself, the QPointer is null and the delete does nothing;
    // a plain shared_ptr would delete it a second time.
    return std::shared_ptr<QObject>(j, [p = QPointer<QObject>(j)](QObject *) { delete p.data(); });
}

// The box as a user leaves it: typed, then focus goes elsewhere.
void controloEscreve(QLineEdit *caixa, const QString &texto)
{
    // setText alone emits textChanged but not textEdited, so the signal is emitted by hand for
    // handlers that react only to typing. The focus-out is then sent directly to the box and
    // handled before this function returns, so whatever the window does on leaving the field is
    // done before the caller presses a button.
    caixa->setFocus();
    caixa->setText(texto);
    Q_EMIT caixa->textEdited(texto);
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(caixa, &saida);
}

// Builds eight editors. The database callbacks take the fixture, so they work without a window;
// the others get the window as a QObject and cast it back to the type that the same editor's abre
// created. Those casts are unchecked, so abre and its companions must be changed together.
std::vector<EditorControlo> editoresControlo()
{
    using F = DuasJanelasControlo;
    std::vector<EditorControlo> editores;

    // The supply editor, as the cost sheet opens it on supply 1 of supplier 10.
    EditorControlo forn;
    forn.forma = QStringLiteral("frmControleForn");
    // The supplier's code 10 and name "Cofragens Lda" have to match what abre hands to the window,
    // and so do the work OB1, the order number 1 and the supply "Cofragem".
    forn.guarda = [](F &f) {
        // The table has to be created before the extra column can be added to it.
        f.altera([](db::Database &base) {
            F::criaDeclarada(base, QStringLiteral("Fornecedores"));
            base.addField(QStringLiteral("Fornecedores"), db::FieldDef::text(QStringLiteral("alvara"), 255, true));
        });
        f.avaliacaoCompleta();
        f.insere(QStringLiteral("Fornecedores"), {{"fornecedor", qint64(10)}, {"nomefornecedor", QStringLiteral("Cofragens Lda")}});
        f.insere(QStringLiteral("Fornecimentos"),
                 {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)}, {"FORNECIMENTO", QStringLiteral("Cofragem")},
                  {"EFornecedor", true}, {"valororcamento", 5000.0}, {"valoradjudicacao", 4500.0}, {"Observacoes", QStringLiteral("antiga")}});
        // The setting is written with its trailing slash and points inside the fixture's own
        // folder, so the works folder stays within the test's files.
        f.defineDefinicao(QStringLiteral("NomePastaObras"), f.pastaRaiz(QStringLiteral("Obras")) + QLatin1Char('/'));
    };
    // Asks for a new window on each call, because the tests need two of them on one record. The
    // properties that identify the supply are set before show().
    forn.abre = [](F &) {
        auto *w = qobject_cast<frmControleForn *>(WindowRegistry::create(QStringLiteral("frmControleForn"), WindowRegistry::Policy::New));
        w->setProperty("obra", QStringLiteral("OB1"));
        w->setProperty("NovoFornecimento", false);
        w->setProperty("NEncomenda", 1);
        w->setProperty("FORNECIMENTO", QStringLiteral("Cofragem"));
        w->setProperty("Fornecedor", QStringLiteral("Cofragens Lda"));
        // The supplier's code reaches the window through a global, not a property; 10 is the code
        // stored by guarda.
        NumeroDocumento = 10;
        w->show();
        return controloGuarda(w);
    };
    // Field 0 is the notes and field 1 the award value, which also gets the typing signal and the
    // focus-out through controloEscreve.
    forn.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmControleForn &>(j);
        if (campo == 0)
            w.Text3->setPlainText(texto);
        else
            controloEscreve(w.Text1, texto);
        // Set again before confirming, because both windows share this global and other code may
        // have changed it since this one was opened.
        NumeroDocumento = 10;
        w.Ok_Click();
    };
    // The queries have no WHERE, so they rely on the table holding just the one supply that guarda
    // stored.
    forn.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT valoradjudicacao FROM Fornecimentos") : QStringLiteral("SELECT Observacoes FROM Fornecimentos"));
    };
    forn.mostrado = [](F &, QObject &j, int campo) {
        auto &w = static_cast<frmControleForn &>(j);
        return campo ? w.Text1->text() : w.Text3->toPlainText();
    };
    forn.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Fornecimentos")); };
    forn.registos = [](F &f) { return f.conta(QStringLiteral("Fornecimentos")); };
    // The last text is for the award value, which starts at 4500. It is a whole number, so no
    // decimal separator can make the typed text differ from the one read back from the database.
    forn.textos(Linguagens2::Traduz(7233), QStringLiteral("nova de A"), QStringLiteral("de B"), QStringLiteral("4000"));
    editores.push_back(forn);

    // The work record, loaded as the register loads it for its user with the right to edit.
    EditorControlo obra;
    obra.forma = QStringLiteral("frmControleObras");
    // The right to edit is granted before the window loads the work.
    obra.guarda = [](F &f) {
        f.concede(QStringLiteral("Obras-editardados"), QStringLiteral("1"));
        f.insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("D1")}, {"ref", qint64(8)}, {"nobra", qint64(2)},
                                           {"NomeObra", QStringLiteral("Pavilhão")}, {"localidade", QStringLiteral("Braga")},
                                           {"datainicio", db::Value(QDate(2024, 1, 8))}, {"prazo", qint64(100)}});
    };
    // The record is loaded by calling Carrega() after the code is set; the window is never shown
    // here.
    obra.abre = [](F &) {
        auto *w = qobject_cast<frmControleObras *>(WindowRegistry::create(QStringLiteral("frmControleObras"), WindowRegistry::Policy::New));
        w->setProperty("CODIGOOBRA", QStringLiteral("D1"));
        w->Carrega();
        return controloGuarda(w);
    };
    // Field 0 is the work's name, in a multi-line box, and field 1 the locality, in a single-line
    // one. Ok_Click() saves both ways.
    obra.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmControleObras &>(j);
        if (campo == 0)
            w.Text1->setPlainText(texto);
        else
            w.Text10->setText(texto);
        w.Ok_Click();
    };
    obra.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT localidade FROM Obras") : QStringLiteral("SELECT NomeObra FROM Obras"));
    };
    obra.mostrado = [](F &, QObject &j, int campo) {
        auto &w = static_cast<frmControleObras &>(j);
        return campo ? w.Text10->text() : w.Text1->toPlainText();
    };
    obra.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Obras")); };
    obra.registos = [](F &f) { return f.conta(QStringLiteral("Obras")); };
    obra.textos(Linguagens2::Traduz(8455), QStringLiteral("Pavilhão de A"), QStringLiteral("Pavilhão de B"), QStringLiteral("Porto"));
    editores.push_back(obra);

    // A client correction, opened for editing from its list.
    EditorControlo correcao;
    correcao.forma = QStringLiteral("frmControleLancamentosClientes2");
    correcao.guarda = [](F &f) {
        f.insere(QStringLiteral("correcaoclientes"), {{"cliente", QStringLiteral("Cliente A")}, {"obra", QStringLiteral("OB1")},
                                                      {"descricao", QStringLiteral("Acerto")}, {"valor", 100.0},
                                                      {"data", db::Value(QDate(2024, 2, 29))}});
    };
    // The insert gives no ID, so the number the database assigned is read back and passed to the
    // window. This works only after guarda has run.
    correcao.abre = [](F &f) {
        auto *w = qobject_cast<frmControleLancamentosClientes2 *>(
            WindowRegistry::create(QStringLiteral("frmControleLancamentosClientes2"), WindowRegistry::Policy::New));
        w->setProperty("Editar", true);
        w->setProperty("Id", f.le(QStringLiteral("SELECT ID FROM correcaoclientes")).toLongLong());
        w->show();
        return controloGuarda(w);
    };
    // Field 0 is the description in Text3 and field 1 the client in Text1; mostrado and guardado
    // keep the same pairing.
    correcao.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmControleLancamentosClientes2 &>(j);
        (campo ? w.Text1 : w.Text3)->setText(texto);
        w.Command1_Click();
    };
    correcao.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT cliente FROM correcaoclientes") : QStringLiteral("SELECT descricao FROM correcaoclientes"));
    };
    correcao.mostrado = [](F &, QObject &j, int campo) {
        auto &w = static_cast<frmControleLancamentosClientes2 &>(j);
        return (campo ? w.Text1 : w.Text3)->text();
    };
    correcao.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM correcaoclientes")); };
    correcao.registos = [](F &f) { return f.conta(QStringLiteral("correcaoclientes")); };
    // The form's caption may carry a colon, which is removed so that the bare label is compared.
    correcao.textos(Linguagens2::Traduz(8335).remove(QLatin1Char(':')), QStringLiteral("Acerto de A"), QStringLiteral("Acerto de B"), QStringLiteral("Cliente B"));
    editores.push_back(correcao);

    // The conclusion of supply 1 of supplier 10, evaluated already: its notes and a criterion.
    EditorControlo conclusao;
    conclusao.forma = QStringLiteral("frmControleConcluirFornec");
    // Creates the table first and then opens the file to fill it. The connection is local, so it
    // is closed before any window opens. All five criteria start at 3, so a change to the third
    // one stands out.
    conclusao.guarda = [](F &f) {
        f.avaliacaoCompleta();
        db::Database aval = db::Database::open(f.avaliacao());
        ::insere(aval, QStringLiteral("Avaliacao"),
                 {{"fornecedor", qint64(10)}, {"obra", QStringLiteral("OB1")}, {"data", db::Value(QDate(2024, 5, 2))},
                  {"utilizador", QStringLiteral("ana")}, {"Obs", QStringLiteral("antiga")}, {"criterio1", qint64(3)},
                  {"criterio2", qint64(3)}, {"criterio3", qint64(3)}, {"criterio4", qint64(3)}, {"criterio5", qint64(3)},
                  {"atrasonacompra", false}, {"atrasonaexecucao", false}});
    };
    conclusao.abre = [](F &) {
        auto *d = qobject_cast<frmControleConcluirFornec *>(
            WindowRegistry::create(QStringLiteral("frmControleConcluirFornec"), WindowRegistry::Policy::New));
        d->setProperty("obra", QStringLiteral("OB1"));
        d->setProperty("Fornecedor", QStringLiteral("Cofragens Lda"));
        d->setProperty("CodigoFornecedor", qlonglong(10));
        d->setProperty("NEncomenda", 1);
        // Set because an evaluation is already stored: the window is to change it and not to add
        // one.
        d->setProperty("alterarConclusao", true);
        d->show();
        return controloGuarda(d);
    };
    // Field 1 is the third criterion, by the position chosen in its list.
    conclusao.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &d = static_cast<frmControleConcluirFornec &>(j);
        if (campo == 0)
            d.Text1->setPlainText(texto);
        else
            d.Combo1[2]->setCurrentIndex(texto.toInt());
        d.Ok_Click();
    };
    // The evaluation lives in its own database, so le(), which reads the control file, can't be
    // used.
    conclusao.guardado = [](F &f, int campo) {
        const db::Value v = db::Database::open(f.avaliacao(), db::Database::Mode::ReadOnly)
                                .scalar(campo ? QStringLiteral("SELECT criterio3 FROM Avaliacao") : QStringLiteral("SELECT Obs FROM Avaliacao"));
        return v.isNull() ? QString() : v.toText();
    };
    // Ignores the field number and returns the notes, whichever field was typed in.
    conclusao.mostrado = [](F &, QObject &j, int) { return static_cast<frmControleConcluirFornec &>(j).Text1->toPlainText(); };
    conclusao.elimina = [](F &f) { db::Database::open(f.avaliacao()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Avaliacao")); };
    conclusao.registos = [](F &f) {
        return int(db::Database::open(f.avaliacao(), db::Database::Mode::ReadOnly).scalar(QStringLiteral("SELECT COUNT(*) FROM Avaliacao")).toLong());
    };
    // The expectations are set one by one here because what is typed and what is stored differ for
    // the criterion.
    conclusao.rotulo = Linguagens2::Traduz(420);
    conclusao.texto[0] = QStringLiteral("entregue a tempo");
    conclusao.texto[1] = QStringLiteral("sem reparos");
    conclusao.textoOutro = QStringLiteral("1");
    conclusao.guardadoPrimeiro = conclusao.mostradoPrimeiro = QStringLiteral("entregue a tempo");
    // The stored criterion is the list position plus one: typing "1" selects the second entry and
    // stores 2 in place of the 3 it had.
    conclusao.guardadoOutro = QStringLiteral("2");
    editores.push_back(conclusao);

    // The invoices of a purchase in the job's budget: one invoice's description and reference.
    EditorControlo faturas;
    faturas.forma = QStringLiteral("frmMapaCompEmpresasFaturacao");
    // The budget has to exist before its tables are checked, and the tables before the rows go in.
    faturas.guarda = [](F &f) {
        f.orcamento.emplace();
        ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, nomeempresa, Concluido, Arquivado, Grupo) "
                                           "VALUES (?, ?, ?, ?, 1)"),
                            {QStringLiteral("Betão"), QStringLiteral("B"), false, false});
        // Taken before the invoice is inserted, because that insert would replace the last
        // inserted key with its own.
        f.compra = DbOrcamento.lastInsertId();
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Faturas (MapaComparativoID, data, valor, cliente, descricao, referencia) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {f.compra, db::Value(QDate(2024, 3, 1)), 100.0, false, QStringLiteral("Betão C25"), QStringLiteral("FT 1")});
    };
    faturas.abre = [](F &f) {
        auto *w = qobject_cast<frmMapaCompEmpresasFaturacao *>(
            WindowRegistry::create(QStringLiteral("frmMapaCompEmpresasFaturacao"), WindowRegistry::Policy::New));
        w->MapaComparativoID = f.compra;
        w->resize(1000, 700);
        w->show();
        // Handles the events that show() queued, so the grid is ready before anything is typed.
        QApplication::processEvents();
        return controloGuarda(w);
    };
    // There is no button to press: F2 opens the cell's edit box, the text is put in it and Return
    // confirms it, which is what saves.
    faturas.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmMapaCompEmpresasFaturacao &>(j);
        // Qt gives keyboard focus only within the active window. With two windows open, this one
        // has to be made active before its grid can take the focus.
        QApplication::setActiveWindow(&w);
        const int coluna = campo ? frmMapaCompEmpresasFaturacao::ColReferencia : frmMapaCompEmpresasFaturacao::ColDescricao;
        // Row 1 holds the one invoice stored; the same row is read back by mostrado.
        w.MSFG->select(1, coluna, 1, coluna);
        w.MSFG->setFocus();
        F::tecla(w.MSFG, Qt::Key_F2);
        w.TXT->setText(texto);
        F::tecla(w.TXT, Qt::Key_Return);
    };
    faturas.guardado = [](F &f, int campo) {
        return f.leOrcamento(campo ? QStringLiteral("SELECT referencia FROM Faturas WHERE MapaComparativoID = ?")
                                   : QStringLiteral("SELECT descricao FROM Faturas WHERE MapaComparativoID = ?"));
    };
    // Reads the description column for either field, so after a change to the reference it still
    // shows the description.
    faturas.mostrado = [](F &, QObject &j, int) {
        return static_cast<frmMapaCompEmpresasFaturacao &>(j).MSFG->TextMatrix(1, frmMapaCompEmpresasFaturacao::ColDescricao);
    };
    faturas.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Faturas WHERE MapaComparativoID = ?"), {f.compra}); };
    faturas.registos = [](F &f) { return f.leOrcamento(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE MapaComparativoID = ?")).toInt(); };
    faturas.textos(Linguagens2::Traduz(3021), QStringLiteral("Betão C30"), QStringLiteral("Betão C35"), QStringLiteral("FT 2"));
    editores.push_back(faturas);

    // The firm's people in the users' settings: a person's name and e-mail.
    EditorControlo pessoas;
    pessoas.forma = QStringLiteral("frmCCConfigurarUtilizadores");
    pessoas.guarda = [](F &f) {
        // Clears any people already in the table, so that Ana is the only one: row 1 of the grid
        // is hers and the queries without a WHERE find her.
        f.executa(QStringLiteral("DELETE FROM responsaveis"));
        f.insere(QStringLiteral("responsaveis"), {{"computador", QStringLiteral("ana")}, {"nome", QStringLiteral("Ana")},
                                                  {"email", QStringLiteral("ana@firma.pt")}});
    };
    pessoas.abre = [](F &) {
        auto *w = qobject_cast<frmCCConfigurarUtilizadores *>(
            WindowRegistry::create(QStringLiteral("frmCCConfigurarUtilizadores"), WindowRegistry::Policy::New));
        w->resize(1024, 600);
        w->show();
        QApplication::processEvents();
        return controloGuarda(w);
    };
    pessoas.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmCCConfigurarUtilizadores &>(j);
        QApplication::setActiveWindow(&w);
        const int coluna = campo ? frmCCConfigurarUtilizadores::ColEmail : frmCCConfigurarUtilizadores::ColNome;
        w.MSFG->select(1, coluna, 1, coluna);
        w.MSFG->setFocus();
        F::tecla(w.MSFG, Qt::Key_F2);
        w.TXT->setText(texto);
        // The edit box is given the focus before Return, so leaving the grid is already done when
        // the key arrives.
        w.TXT->setFocus();
        F::tecla(w.TXT, Qt::Key_Return);
    };
    pessoas.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT email FROM responsaveis") : QStringLiteral("SELECT nome FROM responsaveis"));
    };
    pessoas.mostrado = [](F &, QObject &j, int) {
        return static_cast<frmCCConfigurarUtilizadores &>(j).MSFG->TextMatrix(1, frmCCConfigurarUtilizadores::ColNome);
    };
    pessoas.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM responsaveis")); };
    pessoas.registos = [](F &f) { return f.conta(QStringLiteral("responsaveis")); };
    pessoas.textos(Linguagens2::Traduz(4137), QStringLiteral("Ana Silva"), QStringLiteral("Rita"), QStringLiteral("geral@firma.pt"));
    editores.push_back(pessoas);

    // The monthly labour costs and the labour register (one window on two forms), on April 2024
    // of a work in execution within its term: hours and trips of its row.
    EditorControlo mao;
    mao.forma = QStringLiteral("frmCustosMaoObra");
    // The labour register is made with its table but no rows, so the figures on the work's row
    // come from ObrasMensal.
    mao.guarda = [](F &f) {
        MotorFirma::recria(f.pessoal(), [](db::Database &p) {
            p.createTable({QStringLiteral("Registos"),
                           {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("reffuncionario")),
                            db::FieldDef::date(QStringLiteral("data")), db::FieldDef::text(QStringLiteral("horas")),
                            db::FieldDef::text(QStringLiteral("obra"))},
                           {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
        });
        // The term puts April inside the work's execution: 300 calendar days from 8 January 2024
        // end on 3 November.
        f.insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("A1")}, {"Estado", qint64(1)},
                                           {"datainicio", db::Value(QDate(2024, 1, 8))}, {"prazo", qint64(300)}});
        f.insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", db::Value(QDate(2024, 4, 1))},
                                                 {"custosmohoras", 5.0}, {"custosdesln", 1.0}});
    };
    // Makes an opener for a given form name. The name is captured by copy because the returned
    // lambda is called long after the argument is gone.
    const auto abreMao = [](const QString &forma) {
        return [forma](F &) {
            auto *w = qobject_cast<frmCustosMaoObra *>(WindowRegistry::create(forma, WindowRegistry::Policy::New));
            w->resize(1280, 800);
            w->show();
            QApplication::setActiveWindow(w);
            QApplication::processEvents();
            return controloGuarda(w);
        };
    };
    mao.abre = abreMao(mao.forma);
    mao.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmCustosMaoObra &>(j);
        // The window typed in is the active one, as the user's click makes it.
        QApplication::setActiveWindow(&w);
        const int coluna = campo ? frmCustosMaoObra::ColDeslocacoes : frmCustosMaoObra::ColHoras;
        // The work is on row 2 of this grid, not row 1 as in the invoices and people grids;
        // mostrado reads the same row.
        w.MSFG->select(2, coluna, 2, coluna);
        w.MSFG->setFocus();
        F::tecla(w.MSFG, Qt::Key_F2);
        w.TXT->setText(texto);
        w.TXT->setFocus();
        F::tecla(w.TXT, Qt::Key_Return);
    };
    // The stored number is formatted with two decimals by the same function that builds the
    // expected text, so the comparison holds whatever separator the locale uses. A missing value
    // reads as 0.
    mao.guardado = [](F &f, int campo) {
        return FuncoesPublicas::FormataNumero(
            f.le(campo ? QStringLiteral("SELECT custosdesln FROM ObrasMensal") : QStringLiteral("SELECT custosmohoras FROM ObrasMensal")).toDouble(), 2);
    };
    mao.mostrado = [](F &, QObject &j, int) { return static_cast<frmCustosMaoObra &>(j).MSFG->TextMatrix(2, frmCustosMaoObra::ColHoras); };
    mao.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM ObrasMensal")); };
    mao.registos = [](F &f) { return f.conta(QStringLiteral("ObrasMensal")); };
    // Set one by one because the grid and the database give different texts for the same hours:
    // typing "10" shows "10", while the stored value is compared as 10 with two decimals.
    mao.rotulo = Linguagens2::Traduz(8674);
    mao.texto[0] = QStringLiteral("10");
    mao.texto[1] = QStringLiteral("12");
    mao.textoOutro = QStringLiteral("3");
    mao.guardadoPrimeiro = FuncoesPublicas::FormataNumero(10, 2);
    mao.mostradoPrimeiro = QStringLiteral("10");
    mao.guardadoOutro = FuncoesPublicas::FormataNumero(3, 2);
    editores.push_back(mao);
    // Copied once everything on mao is filled in, so it shares the data, typing, checks and texts.
    // The opener must be replaced along with the name, since the copied one still holds the first
    // form's name.
    EditorControlo registo = mao;
    registo.forma = QStringLiteral("frmRegistoMOEQ");
    registo.abre = abreMao(registo.forma);
    editores.push_back(registo);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasControlo, editoresControlo);

// The works register over the outside program's works, two windows on one work's row, for a
// user who may edit works' data.
class DuasJanelasRegistoObras : public FixtureRegistoObras,
                                public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        FixtureRegistoObras::SetUp();
        // Granted after the base SetUp, which builds the database the right is written to, and
        // before any window opens.
        concede(QStringLiteral("Obras-editardados"), QStringLiteral("1"));
    }

public:
    using FixtureRegistoObras::controlo;
    using FixtureRegistoObras::linhaObra;
    using FixtureRegistoObras::tecla;

    // A fresh read-only connection per call, so it reads the stored row and not a window's copy;
    // null becomes an empty string.
    QString le(const QString &sql)
    {
        const db::Value v = db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql);
        return v.isNull() ? QString() : v.toText();
    }
};

// A single editor, on the row of work OB1. Its guarda is empty because that work is expected from
// the base fixture.
std::vector<EditorDuasJanelas<DuasJanelasRegistoObras>> editoresRegistoObras()
{
    using F = DuasJanelasRegistoObras;
    using M = ModeloObras;
    EditorDuasJanelas<F> registo;
    registo.forma = QStringLiteral("frmControle");
    registo.guarda = [](F &) {};
    registo.abre = [](F &) {
        // Set before the window is created, so that the register opens with the global in this
        // state.
        ModoControloCustos = false;
        auto *w = qobject_cast<frmControle *>(WindowRegistry::create(QStringLiteral("frmControle"), WindowRegistry::Policy::New));
        w->resize(1280, 800);
        WindowRegistry::show(w);
        QApplication::processEvents();
        return controloGuarda(w);
    };
    // Field 0 is the work's notes, field 1 its reference.
    registo.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmControle &>(j);
        QApplication::setActiveWindow(&w);
        // The row is looked up by the work's code each time and not fixed, so the order of the
        // works in the grid doesn't matter.
        const int linha = F::linhaObra(w, QStringLiteral("OB1"));
        const int coluna = campo ? M::ColunaRef : M::ColunaRP3;
        w.MSFG->select(linha, coluna, linha, coluna);
        w.MSFG->setFocus();
        F::tecla(w.MSFG, Qt::Key_F2);
        w.TXT->setText(texto);
        F::tecla(w.TXT, Qt::Key_Return);
    };
    registo.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT ref FROM Obras WHERE obra = 'OB1'") : QStringLiteral("SELECT rp3 FROM Obras WHERE obra = 'OB1'"));
    };
    // Shows the notes for either field, and finds the row again because the grid may have been
    // refilled since the typing.
    registo.mostrado = [](F &, QObject &j, int) {
        auto &w = static_cast<frmControle &>(j);
        return w.MSFG->TextMatrix(F::linhaObra(w, QStringLiteral("OB1")), M::ColunaRP3);
    };
    // Deletes OB1 alone, while registos counts every work. With other works in the table, the
    // count drops by one and not to zero.
    registo.elimina = [](F &f) { f.controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM Obras WHERE obra = 'OB1'")); };
    registo.registos = [](F &f) { return f.le(QStringLiteral("SELECT COUNT(*) FROM Obras")).toInt(); };
    // "5" is for the reference and is whole, so it reads back from the column as it was typed.
    registo.textos(Linguagens2::Traduz(8032), QStringLiteral("nota de A"), QStringLiteral("nota de B"), QStringLiteral("5"));
    return {registo};
}

DUAS_JANELAS_TESTES(DuasJanelasRegistoObras, editoresRegistoObras);

} // namespace
