/*
 * Defines, checks, extends and fills the measurement-report tables of a budget file. Names are
 * built from a reference or a report number and checked before they go into SQL. A new table takes
 * its lines from a source function, which Fonte picks by reference: the budget itself, or a maker
 * that was registered earlier with RegistaFonte. CriaEPreenche then runs that source inside its
 * own transaction.
 */
#include "reports/TabelaAutos.h"

#include "platform/db/Database.h"

#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace TabelaAutos {

namespace {

QHash<int, CriadorFonte> &fontesRegistadas()
{
    // Made on the first call, so a maker can be registered during start-up whatever the order in
    // which static objects are built.
    static QHash<int, CriadorFonte> fontes;
    return fontes;
}

QString campoDeAuto(const char *prefixo, int n)
{
    if (n < 1 || n > MaximoAutos)
        throw std::out_of_range("report number outside 1..50");
    return QLatin1String(prefixo) + QString::number(n);
}

// The bill's texts take no zero-length text: an empty one is stored as a single blank.
db::Value textoAutos(const db::Value &v, int tamanho = 0)
{
    QString t = v.isNull() ? QString() : v.toText();
    // The cut comes before the test for empty, and Null takes the same path as empty text.
    if (tamanho > 0)
        t = t.left(tamanho);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

} // namespace

QString NomeTabela(qint64 referencia)
{
    return QStringLiteral("Autos") + QString::number(referencia);
}

bool TabelaValida(const db::Database &base, const QString &nome)
{
    // An existing table matches in any letter case, while CriaEPreenche makes new ones only with
    // the exact "Autos" spelling.
    static const QRegularExpression forma(QStringLiteral("^Autos[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return forma.match(nome).hasMatch() && base.isOpen() && base.hasTable(nome);
}

QString CampoAuto(int n)
{
    return campoDeAuto("Auto", n);
}

QString CampoSelecao(int n)
{
    return campoDeAuto("Selecao", n);
}

db::TableDef Definicao(const QString &nome, int autos)
{
    using db::FieldDef;
    using db::FieldType;
    // These fields refuse zero-length text, which is why textoAutos turns an empty value into a
    // blank before the insert.
    auto campo = [](const char *n, FieldType tipo, int tamanho = 0) {
        FieldDef f = FieldDef::make(QString::fromLatin1(n), tipo, tamanho);
        f.allowZeroLength = false;
        return f;
    };
    db::TableDef t;
    t.name = nome;
    t.fields = {FieldDef::counter(QStringLiteral("ID")),
                campo("Ordem", FieldType::Long),
                campo("Art", FieldType::Text, 30),
                campo("Descricao", FieldType::Memo),
                campo("Unidade", FieldType::Text, 5),
                campo("Quantidade", FieldType::Double),
                campo("PrecoUnitario", FieldType::Double),
                campo("Capitulo", FieldType::Byte),
                campo("Bold", FieldType::Boolean),
                FieldDef::memo(QStringLiteral("Obs"))};
    for (int n = 1; n <= autos; ++n) {
        t.fields.push_back(FieldDef::doubleField(CampoAuto(n)));
        t.fields.push_back(FieldDef::boolean(CampoSelecao(n)));
    }
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true},
                 {QStringLiteral("ordem"), {QStringLiteral("Ordem")}, false, false}};
    return t;
}

int NumeroAutos(const db::Database &base, const QString &nome)
{
    const std::optional<db::TableDef> def = base.tableDef(nome);
    if (!def)
        return 0;
    // Counting stops at the first gap: with Auto1, Auto2 and Auto4 the answer is 2.
    int n = 0;
    while (n < MaximoAutos && def->field(CampoAuto(n + 1)))
        ++n;
    return n;
}

void AcrescentaAutos(db::Database &base, const QString &nome, int n)
{
    if (!TabelaValida(base, nome))
        throw std::invalid_argument("not a measurement-report table");
    CampoAuto(n); // the range check
    // With 2 reports present and n = 4, this adds Auto3, Selecao3, Auto4 and Selecao4, in that
    // order; when n is already there it adds nothing.
    for (int k = NumeroAutos(base, nome) + 1; k <= n; ++k) {
        base.addField(nome, db::FieldDef::doubleField(CampoAuto(k)));
        base.addField(nome, db::FieldDef::boolean(CampoSelecao(k)));
    }
}

ReportLineSource FonteOrcamento(db::Database orcamento)
{
    // The source holds its own Database object, so it can be called after FonteOrcamento has
    // returned. Each line is copied, and only the copy's quantity is rounded.
    return [orcamento](const std::function<void(const LinhaFonte &)> &linha) mutable {
        BasesDeDados::PercorreLinhasVenda(orcamento, [&](const LinhaFonte &l) {
            LinhaFonte arredondada = l;
            arredondada.quantidade = BasesDeDados::QuantidadeQuatroCasas(l.quantidade);
            linha(arredondada);
        });
    };
}

void RegistaFonte(TipoReferencia tipo, CriadorFonte criador)
{
    // A second registration for the same kind replaces the first.
    fontesRegistadas().insert(int(tipo), std::move(criador));
}

TipoReferencia Tipo(qint64 referencia)
{
    // 1000 is still a map and 1001 a proposal. Reference 0 would also come out as a map, so Fonte
    // deals with the budget before asking.
    return referencia > UltimaReferenciaMapa ? TipoReferencia::Proposta : TipoReferencia::Mapa;
}

std::optional<ReportLineSource> Fonte(db::Database orcamento, qint64 referencia)
{
    if (referencia == 0)
        return FonteOrcamento(orcamento);
    // A kind nobody registered yields an empty function, which the next test turns into no source.
    const CriadorFonte criador = fontesRegistadas().value(int(Tipo(referencia)));
    if (!criador)
        return std::nullopt;
    return criador(referencia);
}

void CriaEPreenche(db::Database &base, const QString &nome, const ReportLineSource &fonte)
{
    static const QRegularExpression forma(QStringLiteral("^Autos[0-9]+$"));
    if (!forma.match(nome).hasMatch() || base.hasTable(nome))
        throw std::invalid_argument("not a new measurement-report table");
    db::Transaction t(base);
    base.createTable(Definicao(nome, 1));
    const QString sql = QStringLiteral("INSERT INTO %1 (Ordem, Art, Descricao, Unidade, Quantidade, PrecoUnitario, "
                                       "Capitulo, Bold) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(base.quotedTable(nome));
    // The unit is cut to 5 characters, the length Definicao gives that field. Obs and the pair of
    // report 1 are not in the insert, so they start unfilled.
    fonte([&](const LinhaFonte &l) {
        base.execute(db::Replacement::creator("a new measurement-report table's lines"), sql, {l.ordem, textoAutos(l.art), textoAutos(l.descricao), textoAutos(l.unidade, 5),
                           l.quantidade, l.preco, l.capitulo, l.bold});
    });
    t.commit();
}

} // namespace TabelaAutos
