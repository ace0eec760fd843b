#include "budget/list/ListaArtigosEsquema.h"

#include "budget/pricedb/SegurancaBaseDados.h"

#include "common/Globais.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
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

void CriaCampoUltimoUtilizador(db::Database &orcamento)
{
    esquemaAcrescentaCampo(orcamento, QStringLiteral("ultimoutilizador"));
}

void CriaTabelaFicheirosAutos(db::Database &orcamento)
{
    esquemaCriaTabela(orcamento, EsquemaFicheiros::TabelaFicheirosAutos());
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
    if (def && !def->index(EsquemaFicheiros::IndiceBoldArtigos().name))
        orcamento.createIndex(kEsquemaArtigos, EsquemaFicheiros::IndiceBoldArtigos());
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
        tenta([&] { BasesDeDados::CriarNotasBaseDados(baseDados); });
    if (!esquemaGravavel(orcamento))
        return falhas;
    if (!orcamento.hasTable(QStringLiteral("Notas")))
        tenta([&] { BasesDeDados::CriarNotasOrcamento(orcamento, baseDados); });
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
