#include "EscreveIndicadores.h"
#include "FixtureIndicadores.h"

#include "common/FuncoesPublicasNumeros.h"
#include "firm/Metas.h"
#include "indicators/data/FirmIndicators.h"
#include "indicators/quality/JanelaMesesFirma.h"
#include "indicators/quality/frmControleEQlista.h"
#include "indicators/quality/frmControleMetas.h"
#include "support/DuasJanelas.h"

#include <gtest/gtest.h>

namespace {

class DuasJanelasIndicadores;
using EditorIndicadores = EditorDuasJanelas<DuasJanelasIndicadores>;

// The indicator editors with two windows on one record; today 10/02/2025, pt_PT.
class DuasJanelasIndicadores : public FixtureIndicadores,
                               public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        FixtureIndicadores::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureIndicadores::TearDown();
    }

public:
    db::Value le(Base b, const QString &sql)
    {
        return db::Database::open(ficheiro(b), db::Database::Mode::ReadOnly).scalar(sql);
    }
    void executa(Base b, const QString &sql)
    {
        db::Database::open(ficheiro(b)).execute(sql);
    }
    using FixtureIndicadores::linha;
    using FixtureIndicadores::meta;
};

// A grid editor of the area: field 0 and field 1 are cells of one row.
EditorIndicadores duasJanelasGrelha(std::function<JanelaIndicadores *(DuasJanelasIndicadores &)> faz, int linha,
              const int (&colunas)[2])
{
    EditorIndicadores e;
    e.abre = [faz](DuasJanelasIndicadores &f) { return std::shared_ptr<QObject>(faz(f)); };
    e.escreve = [linha, colunas](DuasJanelasIndicadores &, QObject &j, int campo, const QString &texto) {
        escreve(static_cast<JanelaIndicadores &>(j), linha, linha, colunas[campo], texto);
    };
    e.mostrado = [linha, colunas](DuasJanelasIndicadores &, QObject &j, int campo) {
        return static_cast<JanelaIndicadores &>(j).MSFG->TextMatrix(linha, colunas[campo]);
    };
    return e;
}

std::vector<EditorIndicadores> editoresIndicadores()
{
    using F = DuasJanelasIndicadores;
    using Base = EsquemaControloCustos::Base;
    std::vector<EditorIndicadores> editores;

    EditorIndicadores metas = duasJanelasGrelha([](F &) {
        auto *j = new frmControleMetas;
        j->load();
        return j;
    }, 1, {frmControleMetas::ColMeta, frmControleMetas::ColMinimo});
    metas.forma = QStringLiteral("frmControleMetas");
    metas.guarda = [](F &f) { f.meta(QStringLiteral("rh"), 0, 2025, 95.0, 60.0, 2, QStringLiteral("Média")); };
    metas.guardado = [](F &f, int campo) {
        return FuncoesPublicas::FormataNumero(f.le(Base::Metas, campo ? QStringLiteral("SELECT Minimo FROM metas") : QStringLiteral("SELECT meta FROM metas")).toDouble(), 2);
    };
    metas.elimina = [](F &f) { f.executa(Base::Metas, QStringLiteral("DELETE FROM metas")); };
    metas.registos = [](F &f) { return int(f.le(Base::Metas, QStringLiteral("SELECT COUNT(*) FROM metas")).toLong()); };
    metas.rotulo = Linguagens2::Traduz(8208);
    metas.texto[0] = QStringLiteral("99");
    metas.texto[1] = QStringLiteral("80");
    metas.textoOutro = QStringLiteral("50");
    metas.guardadoPrimeiro = metas.mostradoPrimeiro = FuncoesPublicas::FormataNumero(99, 2);
    metas.guardadoOutro = FuncoesPublicas::FormataNumero(50, 2);
    editores.push_back(metas);

    EditorIndicadores rh = duasJanelasGrelha([](F &) {
        auto *j = new frmControleRH;
        j->load();
        return j;
    }, Metas::PrimeiraLinhaMes, {2, 6});
    rh.forma = QStringLiteral("frmControleRH");
    rh.guarda = [](F &f) {
        f.linha(Base::Outros, QStringLiteral("outros"),
                {{"data", db::Value(QDate(2025, 1, 1))}, {"ntrabalhadores", qint64(10)}, {"formacaoSEGURANCA", QStringLiteral("20")}});
    };
    rh.guardado = [](F &f, int campo) {
        return f.le(Base::Outros, campo ? QStringLiteral("SELECT formacaoSEGURANCA FROM outros") : QStringLiteral("SELECT ntrabalhadores FROM outros")).toText();
    };
    rh.elimina = [](F &f) { f.executa(Base::Outros, QStringLiteral("DELETE FROM outros")); };
    rh.registos = [](F &f) { return int(f.le(Base::Outros, QStringLiteral("SELECT COUNT(*) FROM outros")).toLong()); };
    rh.rotulo = FirmIndicators::Titulos(FirmIndicators::Vista::RH).value(2);
    rh.texto[0] = QStringLiteral("12");
    rh.texto[1] = QStringLiteral("15");
    rh.textoOutro = QStringLiteral("40");
    rh.guardadoPrimeiro = rh.mostradoPrimeiro = QStringLiteral("12");
    rh.guardadoOutro = QStringLiteral("40");
    editores.push_back(rh);

    EditorIndicadores lista = duasJanelasGrelha([](F &) {
        auto *j = new frmControleEQlista;
        j->setData(QStringLiteral("jan/2024"));
        j->load();
        return j;
    }, 1, {ListaEquipamentos::ColTipo, ListaEquipamentos::ColNome});
    lista.forma = QStringLiteral("frmControleEQlista");
    lista.guarda = [](F &f) {
        f.linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", QStringLiteral("jan/2024")}, {"Tipo", QStringLiteral("Grua")}, {"nome", QStringLiteral("N")}});
    };
    lista.guardado = [](F &f, int campo) {
        return f.le(Base::ListaEq, campo ? QStringLiteral("SELECT nome FROM listaeq") : QStringLiteral("SELECT Tipo FROM listaeq")).toText();
    };
    lista.elimina = [](F &f) { f.executa(Base::ListaEq, QStringLiteral("DELETE FROM listaeq")); };
    lista.registos = [](F &f) { return int(f.le(Base::ListaEq, QStringLiteral("SELECT COUNT(*) FROM listaeq")).toLong()); };
    lista.rotulo = Linguagens2::Traduz(433);
    lista.texto[0] = QStringLiteral("Grua torre");
    lista.texto[1] = QStringLiteral("Grua móvel");
    lista.textoOutro = QStringLiteral("Nova");
    lista.guardadoPrimeiro = lista.mostradoPrimeiro = QStringLiteral("Grua torre");
    lista.guardadoOutro = QStringLiteral("Nova");
    editores.push_back(lista);
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasIndicadores, editoresIndicadores);

} // namespace
