#include "budget/list/ListaArtigosEsquema.h"

#include "budget/pricedb/SegurancaBaseDados.h"

#include "common/Globais.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/EsquemaFicheiros.h"

#include <functional>

namespace ListaArtigosEsquema {

namespace {

const QString kEsquemaArtigos = QStringLiteral("Artigos");

db::FieldDef esquemaListaCampo(const QString &nome)
{
    for (const db::FieldDef &f : EsquemaFicheiros::CamposListaArtigos())
        if (f.name.compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("No list field \"%1\".").arg(nome), nome);
}

void esquemaAcrescentaCampo(db::Database &orcamento, const QString &nome)
{
    db::Transaction t(orcamento);
    orcamento.addField(kEsquemaArtigos, esquemaListaCampo(nome));
    t.commit();
}

void esquemaCriaTabela(db::Database &base, const db::TableDef &tabela)
{
    db::Transaction t(base);
    base.createTable(tabela);
    t.commit();
}

bool esquemaGravavel(const db::Database &base)
{
    return base.isOpen() && !base.isReadOnly();
}

} // namespace

const db::TableDef &TabelaFicheirosAutos()
{
    static const db::TableDef t = [] {
        db::TableDef d;
        d.name = QStringLiteral("FicheirosAutos");
        db::FieldDef referencia = db::FieldDef::longField(QStringLiteral("referencia"));
        d.fields = {db::FieldDef::counter(QStringLiteral("ID")), referencia,
                    db::FieldDef::text(QStringLiteral("ficheiro"), 255, true)};
        d.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        return d;
    }();
    return t;
}

const db::TableDef &TabelaNotas()
{
    static const db::TableDef t = [] {
        db::TableDef d;
        d.name = QStringLiteral("Notas");
        d.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::memo(QStringLiteral("cabecalho")),
                    db::FieldDef::memo(QStringLiteral("rodape"))};
        return d;
    }();
    return t;
}

QString CabecalhoPorOmissao()
{
    return QStringLiteral("Exmos. Senhores:\r\nJunto se envia a proposta referente à obra acima mencionada.");
}

QString RodapePorOmissao()
{
    return QStringLiteral("Notas:\r\nValidade da proposta: 60 dias.\r\nCondições de pagamento: a definir.\r\n"
                          "Prazo de Execução: a definir.");
}

void CriaNotasBaseDados(db::Database &baseDados)
{
    db::Transaction t(baseDados);
    baseDados.createTable(TabelaNotas());
    baseDados.execute(QStringLiteral("INSERT INTO Notas (Cabecalho, Rodape) VALUES (?, ?)"),
                      {CabecalhoPorOmissao(), RodapePorOmissao()});
    t.commit();
}

void CriaNotasOrcamento(db::Database &orcamento, const db::Database &baseDados)
{
    db::Value cabecalho = CabecalhoPorOmissao();
    db::Value rodape = RodapePorOmissao();
    if (baseDados.isOpen() && baseDados.hasTable(QStringLiteral("Notas"))) {
        db::Database bd = baseDados;
        db::Recordset primeira = bd.openRecordset(QStringLiteral("SELECT Cabecalho, Rodape FROM Notas ORDER BY ID"));
        if (!primeira.eof()) {
            cabecalho = primeira.value(0);
            rodape = primeira.value(1);
        }
    }
    db::Transaction t(orcamento);
    orcamento.createTable(TabelaNotas());
    orcamento.execute(QStringLiteral("INSERT INTO Notas (Cabecalho, Rodape) VALUES (?, ?)"), {cabecalho, rodape});
    t.commit();
}

void CriaCampoUltimoUtilizador(db::Database &orcamento)
{
    esquemaAcrescentaCampo(orcamento, QStringLiteral("ultimoutilizador"));
}

void CriaTabelaFicheirosAutos(db::Database &orcamento)
{
    esquemaCriaTabela(orcamento, TabelaFicheirosAutos());
}

void CriaCampoVerificadoPor(db::Database &orcamento)
{
    esquemaAcrescentaCampo(orcamento, QStringLiteral("verificadopor"));
}

void CriaCamposPlaneamento(db::Database &orcamento)
{
    // A column an older version already added stays as it is; only the missing ones come.
    db::Transaction t(orcamento);
    for (const char *nome : {"datainicio", "duracao", "datainiciomaistarde", "distribuicao_pagamentos",
                             "distribuicao_recursos"}) {
        const db::FieldDef campo = esquemaListaCampo(QLatin1String(nome));
        if (!orcamento.hasField(kEsquemaArtigos, campo.name))
            orcamento.addField(kEsquemaArtigos, campo);
    }
    const auto def = orcamento.tableDef(kEsquemaArtigos);
    if (def && !def->index(QStringLiteral("bold")))
        orcamento.createIndex(kEsquemaArtigos, {QStringLiteral("bold"), {QStringLiteral("Bold")}, false, false});
    t.commit();
}

void CriaCampoDistribuicaoPagamentos(db::Database &orcamento)
{
    db::Transaction t(orcamento);
    orcamento.addField(kEsquemaArtigos, db::FieldDef::longField(QStringLiteral("distribuicao_pagamentos")));
    t.commit();
}

QStringList ActualizaFicheiros(db::Database &orcamento, db::Database &baseDados)
{
    QStringList falhas;
    auto tenta = [&](const std::function<void()> &passo) {
        try {
            passo();
        } catch (const db::DbError &e) {
            falhas << e.text();
        }
    };
    // The price database takes writes only in its administrator mode; out of it the budget's
    // notes start from the default texts.
    if (esquemaGravavel(baseDados) && ModoAdministradorActivo() && !baseDados.hasTable(QStringLiteral("Notas")))
        tenta([&] { CriaNotasBaseDados(baseDados); });
    if (!esquemaGravavel(orcamento))
        return falhas;
    if (!orcamento.hasTable(QStringLiteral("Notas")))
        tenta([&] { CriaNotasOrcamento(orcamento, baseDados); });
    if (!orcamento.hasField(kEsquemaArtigos, QStringLiteral("ultimoutilizador")))
        tenta([&] { CriaCampoUltimoUtilizador(orcamento); });
    if (!orcamento.hasTable(QStringLiteral("FicheirosAutos")))
        tenta([&] { CriaTabelaFicheirosAutos(orcamento); });
    if (!orcamento.hasField(kEsquemaArtigos, QStringLiteral("verificadopor")))
        tenta([&] { CriaCampoVerificadoPor(orcamento); });
    if (!orcamento.hasField(kEsquemaArtigos, QStringLiteral("distribuicao_recursos")))
        tenta([&] { CriaCamposPlaneamento(orcamento); });
    if (!orcamento.hasField(kEsquemaArtigos, QStringLiteral("distribuicao_pagamentos")))
        tenta([&] { CriaCampoDistribuicaoPagamentos(orcamento); });
    return falhas;
}

} // namespace ListaArtigosEsquema
