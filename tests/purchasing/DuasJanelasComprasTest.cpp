// Two windows on one record in purchasing: the order of a comparison map in the budget, and the
// order of a site supply in the cost-control database.

#include "purchasing/FixtureMapa.h"

#include "firm/FixtureFirma.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BaseConfiguracao.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "purchasing/maps/frmMapaCompGerirEmpresas.h"
#include "purchasing/orders/NotaEncomenda.h"
#include "purchasing/orders/frmNotaEncomenda.h"
#include "purchasing/orders/frmNotaEncomenda2.h"
#include "purchasing/orders/frmNotaEncomendaEditar.h"
#include "storage/ModelosEncomenda.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The user's name and e-mail the orders carry are known, so no window asks them; kept in the
// configuration of the folder pasta.
void comprasUtilizadorConhecido(const TempDir &pasta)
{
    // The folder is set first and the configuration closed after it, so that the authorisations
    // written below go to the file in pasta and not to one opened earlier.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta.path());
    FuncoesPublicas::FechaConfiguracao();
    const QString configuracao = pasta.path(QStringLiteral("carvelo.configur"));
    if (!QFile::exists(configuracao))
        BaseConfiguracao::CriaFicheiro(configuracao);
    for (const auto &[chave, valor] : {std::pair{"Utilizador", "Ana"}, std::pair{"UtilizadorEmail", "ana@obra.pt"}})
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave),
                                           QString::fromLatin1(valor));
    // A fixed clock keeps whatever the windows take from the current time the same on every run.
    Relogio::DefineAgora(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
}

// Undoes comprasUtilizadorConhecido. The setting, the open configuration, the clock and the window
// registry belong to the whole process and would otherwise carry over into the next test.
void comprasEsquece()
{
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"));
    FuncoesPublicas::FechaConfiguracao();
    Relogio::DefineAgora(std::nullopt);
    WindowRegistry::clear();
}

// An editor of the order templates (J) over the file base gives: the supply's payment terms and
// remarks.
template <class F, class J>
EditorDuasJanelas<F> comprasEditorModelos(const std::function<void(F &)> &guarda, const std::function<db::Database(F &)> &base)
{
    // Field 0 is Text6 and field 1 is Text7. The reader in guardado uses the same numbering with
    // text6_1 and text7_1, so the two must change together.
    const auto caixa = [](J &j, int campo) { return campo ? j.Text7 : j.Text6; };
    EditorDuasJanelas<F> e;
    e.guarda = guarda;
    // The pointer is made as J and handed on as QObject. It still destroys a J, and the
    // static_casts below hold because the windows they get are the ones opened here.
    e.abre = [](F &) {
        auto j = std::make_shared<J>();
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    e.escreve = [caixa](F &, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<J &>(janela);
        caixa(j, campo)->setPlainText(texto);
        j.Ok_Click();
    };
    e.guardado = [base](F &f, int campo) {
        db::Database b = base(f);
        const ModelosEncomenda::Modelos m = ModelosEncomenda::Ler(b, {});
        return campo ? m.text7_1 : m.text6_1;
    };
    e.mostrado = [caixa](F &, QObject &janela, int campo) { return caixa(static_cast<J &>(janela), campo)->toPlainText(); };
    // Empties the whole table, so registos gives 0 afterwards.
    e.elimina = [base](F &f) { base(f).execute(fixtureDoor(), QStringLiteral("DELETE FROM Layout")); };
    e.registos = [base](F &f) { return int(base(f).scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong()); };
    // The label and the next two texts belong to field 0, and the last text to field 1.
    e.textos(QStringLiteral("Condições de faturação e de pagamento (Fornecimento)"), QStringLiteral("A 45 dias."), QStringLiteral("A 90 dias."), QStringLiteral("Sem observações."));
    return e;
}

// The order of the map M, kind chosen (a supply), in two windows.
class DuasJanelasNotaMapa : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void SetUp() override
    {
        // f is a member, so the budget with the map M is built before SetUp runs and can be
        // written to here.
        comprasUtilizadorConhecido(controlo);
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Escola Norte"));
    }
    void TearDown() override
    {
        // The templates' editor turns the mode on in its guarda. It is turned off here whichever
        // editor the case used.
        DefineModoAdministrador(false);
        // Members are destroyed after TearDown, so the configuration is closed while its folder
        // still exists.
        comprasEsquece();
    }

    // The column name is put into the SQL text because a name can't be bound as a parameter; the
    // map's ID is bound.
    db::Value campo(const QString &nome)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM MapasComparativos WHERE ID = ?").arg(nome), {db::Value(f.mapa)});
    }

    // In the editors' lambdas f is the test, so f.f.mapa is the map held by this fixture.
    FixtureMapa f;
    TempDir controlo;
};

using EditorNotaMapa = EditorDuasJanelas<DuasJanelasNotaMapa>;

// The proposals manager of the map M on its first proposal P0: its name, and its active flag
// switched by a click.
EditorDuasJanelas<DuasJanelasNotaMapa> comprasGestorPropostas()
{
    using F = DuasJanelasNotaMapa;
    using J = frmMapaCompGerirEmpresas;
    EditorDuasJanelas<F> e;
    e.forma = QStringLiteral("frmMapaCompGerirEmpresas");
    // Nothing to store: the proposal P0 comes with FixtureMapa.
    e.guarda = [](F &) {};
    e.abre = [](F &f) {
        auto j = std::make_shared<J>();
        j->setProperty("MapaComparativoID", f.f.mapa);
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    e.escreve = [](F &, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<J &>(janela);
        // The flag has no text to type, so texto is ignored. The click lands in the middle of the
        // Ativo column, a little below the top of row 1, and reverses the flag.
        if (campo) {
            j.MSFG->select(1, J::ColEmpresa, 1, J::ColEmpresa);
            j.MSFG_MouseDown(1, 0, j.MSFG->ColPos(J::ColAtivo) + j.MSFG->ColWidth(J::ColAtivo) / 2.0, j.MSFG->RowPos(1) + 30);
            return;
        }
        // Follows a user's edit of the name: select the cell, press F2, fill the text box, then
        // leave it, which is what stores the text. There is no Ok in this path.
        j.MSFG->select(1, J::ColEmpresa, 1, J::ColEmpresa);
        int f2 = ui::vbKeyF2;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // A global flag, cleared before the box loses focus so that nothing left by an earlier
        // edit affects this one.
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    };
    e.guardado = [](F &f, int campo) {
        const db::Value v = DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM EmpresasMapaComparativo WHERE ID = ?")
                                                   .arg(campo ? QStringLiteral("Ativo") : QStringLiteral("Empresa")),
                                               {db::Value(f.f.P0)});
        // The flag goes through toBool, so any nonzero stored value reads as "1". P0 starts
        // active, and one click gives the "0" expected in guardadoOutro.
        return campo ? QString::number(v.toBool()) : v.toText();
    };
    // Gives the name whichever field is asked for, since the flag is not shown as text.
    e.mostrado = [](F &, QObject &janela, int) { return static_cast<J &>(janela).MSFG->TextMatrix(1, J::ColEmpresa); };
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(f.f.P0)}); };
    // Counts the proposals of every map, while elimina removes P0 alone; the count drops by one
    // and need not reach 0.
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresasMapaComparativo")).toLong()); };
    // Set one by one instead of through textos, because for the flag the text typed (none) and the
    // value stored ("0") differ.
    e.rotulo = Linguagens2::Traduz(399);
    e.texto[0] = QStringLiteral("Ferros Lda");
    e.texto[1] = QStringLiteral("Betões SA");
    e.textoOutro = QString();
    e.guardadoPrimeiro = e.mostradoPrimeiro = QStringLiteral("Ferros Lda");
    e.guardadoOutro = QStringLiteral("0");
    return e;
}

std::vector<EditorNotaMapa> editoresNotaMapa()
{
    using F = DuasJanelasNotaMapa;
    // The proposal's reference and the person responsible.
    const auto caixa = [](frmNotaEncomenda2 &j, int campo) { return campo ? j.Text9 : j.Text4; };
    EditorNotaMapa e;
    e.forma = QStringLiteral("frmNotaEncomenda2");
    // The map must exist, since the result of Le is dereferenced. The kind is set beforehand so
    // that the window opens on a supply.
    e.guarda = [](F &f) { NotaEncomenda::DefineTipo(DbOrcamento, f.f.mapa, *NotaEncomenda::Le(DbOrcamento, f.f.mapa), true, false); };
    e.abre = [](F &f) {
        auto j = std::make_shared<frmNotaEncomenda2>();
        j->MapaCompID = f.f.mapa;
        j->FORNECIMENTO = QStringLiteral("Mapa M");
        // What the order prints goes to a recording surface, so no printer is needed.
        j->Doc = std::make_unique<RecordingSurface>();
        j->show();
        // The order is complete but for the items typed below.
        j->Text10->setText(QStringLiteral("Ferros Lda"));
        j->Text11->setText(QStringLiteral("501234567"));
        return std::shared_ptr<QObject>(j);
    };
    e.escreve = [caixa](F &, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<frmNotaEncomenda2 &>(janela);
        caixa(j, campo)->setText(texto);
        j.Ok_Click();
    };
    // The column number is that of the box: Text4 is kept in ne4 and Text9 in ne9.
    e.guardado = [](F &f, int campo) { return f.campo(campo ? QStringLiteral("ne9") : QStringLiteral("ne4")).toText(); };
    e.mostrado = [caixa](F &, QObject &janela, int campo) { return caixa(static_cast<frmNotaEncomenda2 &>(janela), campo)->text(); };
    // The order has no row of its own: its fields are columns of the map's row, so deleting the
    // map deletes the order.
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos WHERE ID = ?"), {db::Value(f.f.mapa)}); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong()); };
    e.textos(QStringLiteral("Ref. da proposta do fornecedor"), QStringLiteral("Prop. 12"), QStringLiteral("Prop. 13"), QStringLiteral("Rui Costa"));
    EditorNotaMapa modelos = comprasEditorModelos<F, frmNotaEncomendaEditar2>(
        [](F &) {
            // These templates are in the price database, and the mode is on before either window
            // opens, so that Ok can save without a security window.
            DefineModoAdministrador(true);
            ModelosEncomenda::Completar(DbBaseDados);
        },
        [](F &) { return DbBaseDados; });
    modelos.forma = QStringLiteral("frmNotaEncomendaEditar2");
    return {e, modelos, comprasGestorPropostas()};
}

DUAS_JANELAS_TESTES(DuasJanelasNotaMapa, editoresNotaMapa);

// The order of a site supply (works O-17, supplier 12, order 3), stored already, in two windows.
class DuasJanelasNotaObra : public FixtureFirma, public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        // The slash is part of the value, because file names are appended to the folder directly.
        PastaControlo = pasta.path() + QLatin1Char('/');
        BaseControlo::CriaBaseControlo(PastaControlo + QStringLiteral("BREVANTIX.CCUSTOS"));
        // The table is made but gets no rows: abre hands the supplier's name and number to the
        // window itself.
        controlo().createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("Fornecedores")));
        comprasUtilizadorConhecido(pasta);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the configuration in pasta is closed first, then the folder is
        // forgotten, and the base class is taken down last.
        comprasEsquece();
        PastaControlo.clear();
        FixtureFirma::TearDown();
    }

    // Opens the database by its path at each call, so it works only between SetUp and TearDown,
    // while PastaControlo is set.
    db::Database controlo() { return db::Database::open(PastaControlo + QStringLiteral("BREVANTIX.CCUSTOS")); }

    TempDir pasta;
};

using EditorNotaObra = EditorDuasJanelas<DuasJanelasNotaObra>;

std::vector<EditorNotaObra> editoresNotaObra()
{
    using F = DuasJanelasNotaObra;
    const auto caixa = [](frmNotaEncomenda &j, int campo) { return campo ? j.Text9 : j.Text4; };
    EditorNotaObra e;
    e.forma = QStringLiteral("frmNotaEncomenda");
    // The works, supplier and order number must be the ones abre gives the window, which finds the
    // row by them. Field 0 (ne4) starts empty and field 1 (ne9) starts as "Ana".
    e.guarda = [](F &f) {
        // Its dates still to be set: saved, it is not printed.
        f.controlo().execute(fixtureDoor(), QStringLiteral("INSERT INTO Encomendas (obra, Fornecedor, NEncomenda, data, ne1, ne2, ne3, ne4, ne5, ne6, ne7, "
                                            "ne8, ne9) VALUES ('O-17', 12, 3, '2026-03-01 09:00:00', 'Escola Norte', 'Betão', '', '', '', "
                                            "'', '', '', 'Ana')"));
    };
    e.abre = [](F &) {
        auto j = std::make_shared<frmNotaEncomenda>();
        j->obra = QStringLiteral("O-17");
        j->NomeObra = QStringLiteral("Escola Norte");
        j->Fornecedor = QStringLiteral("Betões SA");
        j->NumeroFornecedor = 12;
        j->NEncomenda = 3;
        j->Doc = std::make_unique<RecordingSurface>();
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    e.escreve = [caixa](F &, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<frmNotaEncomenda &>(janela);
        caixa(j, campo)->setText(texto);
        // Saved, the order's dates still to be set are pointed out and nothing is printed: what
        // the check looks at is the save alone.
        const bool aGravar = scriptedHost().drained();
        // With nothing queued, the test expects a plain save, so the message about the dates is
        // added. If the test has queued an answer of its own, the script is left as it is.
        if (aGravar)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Exitem prazos por definir."));
        j.Ok_Click();
        // Clears the message just answered from the host. If something is still queued the reset
        // is skipped, so an expectation that was not met isn't hidden.
        if (aGravar && scriptedHost().drained())
            scriptedHost().reset();
    };
    e.guardado = [](F &f, int campo) {
        // No WHERE is needed, as guarda stores a single order; the DELETE below relies on the
        // same.
        return f.controlo().scalar(QStringLiteral("SELECT %1 FROM Encomendas").arg(campo ? QStringLiteral("ne9") : QStringLiteral("ne4"))).toText();
    };
    e.mostrado = [caixa](F &, QObject &janela, int campo) { return caixa(static_cast<frmNotaEncomenda &>(janela), campo)->text(); };
    e.elimina = [](F &f) { f.controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM Encomendas")); };
    e.registos = [](F &f) { return int(f.controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM Encomendas")).toLong()); };
    e.textos(QStringLiteral("Refª da Proposta do Fornecedor"), QStringLiteral("Prop. 88"), QStringLiteral("Prop. 89"), QStringLiteral("Rui Costa"));
    EditorNotaObra modelos = comprasEditorModelos<F, frmNotaEncomendaEditar>(
        [](F &f) {
            // In the cost-control database the templates take that database's own Layout
            // definition and the defaults for the active company. The administrator mode is not
            // turned on here, unlike for the map's templates.
            db::Database base = f.controlo();
            ModelosEncomenda::Completar(base, EsquemaControloCustos::TabelaActual(QStringLiteral("Layout")),
                                        ModelosEncomenda::PorOmissaoControlo(NomeEmpresaActiva));
        },
        [](F &f) { return f.controlo(); });
    modelos.forma = QStringLiteral("frmNotaEncomendaEditar");
    return {e, modelos};
}

DUAS_JANELAS_TESTES(DuasJanelasNotaObra, editoresNotaObra);

} // namespace
