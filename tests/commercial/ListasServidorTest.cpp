#include "FixtureComercial.h"

#include "commercial/payments/frmFPagamentos.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "commercial/suppliers/frmFfornecedores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

namespace {

// A grid as the user sees it: every cell's text and colour, row by row.
QStringList grelhaVista(const ui::FlexGrid &g)
{
    QStringList linhas;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < g.Cols(); ++c) {
            const ui::FlexCellStyle *e = g.cellStyle(r, c);
            celulas << g.TextMatrix(r, c) + (e && e->foreColor >= 0 ? QStringLiteral("{%1}").arg(e->foreColor) : QString());
        }
        linhas << celulas.join(QLatin1Char('|'));
    }
    return linhas;
}

} // namespace

class ListasServidorTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
    }
    void TearDown() override
    {
        fecha();
        WindowRegistry::clear();
        BasesFirma::GuardaLugarEmpresa(0, {});
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    static void fecha()
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
    }
    // The supplier documents, payments and suppliers lists as they open.
    static std::vector<QStringList> listas()
    {
        std::vector<QStringList> vistas;
        for (const char *forma : {"frmFFornecimentos", "frmFPagamentos", "frmFfornecedores"}) {
            auto *j = qobject_cast<JanelaListaComercial *>(WindowRegistry::create(QString::fromLatin1(forma)));
            EXPECT_TRUE(j) << forma;
            vistas.push_back(j ? grelhaVista(*j->MSFG) : QStringList());
            fecha();
        }
        return vistas;
    }
};

// The lists read from a firm's databases on the server show what they show from its files: the
// same rows in the same order, the same texts of every kind (amounts of many digits, days, ticks,
// empty and missing cells, texts of any characters), the same colours and the same totals.
TEST_F(ListasServidorTest, TheListsShowOnTheServerWhatTheyShowFromTheFiles)
{
    BVX_PRECISA_SERVIDOR();
    const auto fornecedor = [&](int codigo, const char *nome) {
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", codigo}, {"nomefornecedor", nome}, {"ativo", true}});
    };
    fornecedor(1, "Silva & Filhos");
    fornecedor(2, "Betões «Norte» 😀");
    fornecedor(3, "Sem movimentos");
    const auto doc = [&](const char *tipo, int n, int forn, QDate dia, double valor, const db::Value &anulada, const db::Value &pago) {
        insere(QStringLiteral("Faturas"), {{"tipo", tipo}, {"nfatura", n}, {"fornecedor", forn}, {"nomefornecedor", forn == 1 ? "Silva & Filhos" : "Betões «Norte» 😀"},
                                           {"data", dia}, {"valorsemiva", valor / 1.23}, {"iva", valor - valor / 1.23}, {"valortotal", valor},
                                           {"datapagamento", dia.addDays(30)}, {"conferida", "2024-03-05 00:00:00"},
                                           {"responsavel", "Ana"}, {"anulada", anulada}, {"pago", pago}});
    };
    doc("FF", 12, 1, {2024, 3, 5}, 1234.5, false, false);
    doc("FF", 13, 1, {2024, 3, 5}, 0.1 + 0.2, db::Value(), db::Value());
    doc("NC", 14, 2, {2023, 12, 31}, -99999999.99, true, false);
    doc("FF", 15, 2, {1999, 1, 1}, 123456789.12345679, false, true);
    doc("VF", 80001, 2, {2024, 2, 29}, 7, false, false);
    insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", 16}});
    const auto pagamento = [&](int n, int forn, const db::Value &dia, double valor, bool anulada) {
        insere(QStringLiteral("Pagamentos"), {{"npagamento", n}, {"fornecedor", forn}, {"nomefornecedor", forn == 1 ? "Silva & Filhos" : "Betões «Norte» 😀"},
                                              {"datapagamento", dia}, {"valorpagamento", valor}, {"anulada", anulada}});
    };
    pagamento(1, 1, QDate(2024, 3, 5), 1234.5, false);
    pagamento(2, 2, QDate(2024, 3, 5), 0.1 + 0.2, true);
    pagamento(3, 2, db::Value(), 1e-7, false);
    pagamento(4, 1, QDate(2024, 4, 1), 98765432.105, false);
    const std::vector<QStringList> ficheiros = listas();

    const QString esquema = BasesFirma::EsquemaDe(QStringLiteral("BREVANTIX.CCUSTOS"));
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("listas"), {esquema});
    ASSERT_TRUE(servidor);
    {
        db::ServerAddress a = *servidor;
        a.schema = esquema;
        servidorteste::copiaParaServidor(caminho(), a);
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0),
                          pasta);
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {*servidor}));
    const quint64 trocas = db::serverExchanges();
    const std::vector<QStringList> noServidor = listas();
    EXPECT_GE(db::serverExchanges(), trocas + 3) << "each list read the server";
    ASSERT_EQ(noServidor.size(), ficheiros.size());
    for (std::size_t k = 0; k < ficheiros.size(); ++k) {
        EXPECT_GT(ficheiros[k].size(), 3) << k;
        EXPECT_EQ(noServidor[k], ficheiros[k]) << k;
    }
}
