#include "tenders/data/RegistoOrcamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MensagensUtilizador.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BasesFirma.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace RegistoOrcamentos {

namespace {

using EsquemaControloCustos::Base;
using EsquemaControloCustos::Linha;
using EsquemaControloCustos::Tipo;

constexpr int kRegistoActualizacaoRecusada = 6312;

const QString kRegistoTabela = QStringLiteral("orcam");

db::TableDef orcamActual()
{
    return EsquemaControloCustos::TabelaActual(Base::Orcamentos, kRegistoTabela);
}

// The rows the register adds to an older table, in the order it adds them.
std::vector<const Linha *> orcamAcrescentos()
{
    std::vector<const Linha *> linhas;
    for (const Linha &l : EsquemaControloCustos::Linhas())
        if (l.base == Base::Orcamentos && l.tipo != Tipo::Tabela)
            linhas.push_back(&l);
    return linhas;
}

// Each field of a row is read by its name, wherever the table has it.
std::vector<Registo> orcamRegistos(db::Recordset &rs)
{
    std::array<int, NumeroCampos> coluna{};
    for (int c = 0; c < NumeroCampos; ++c)
        coluna[std::size_t(c)] = rs.fieldIndex(NomeCampo(Campo(c)));
    std::vector<Registo> registos;
    registos.reserve(std::size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        Registo r;
        for (int c = 0; c < NumeroCampos; ++c)
            if (coluna[std::size_t(c)] >= 0)
                r.valores[std::size_t(c)] = rs.value(coluna[std::size_t(c)]);
        registos.push_back(std::move(r));
    }
    return registos;
}

// The same, read forward once from a long list: no row is kept beside the records made of it.
std::vector<Registo> orcamRegistos(db::RowReader &r)
{
    std::array<int, NumeroCampos> coluna{};
    for (int c = 0; c < NumeroCampos; ++c)
        coluna[std::size_t(c)] = r.column(NomeCampo(Campo(c)));
    std::vector<Registo> registos;
    while (r.next()) {
        Registo registo;
        for (int c = 0; c < NumeroCampos; ++c)
            if (coluna[std::size_t(c)] >= 0)
                registo.valores[std::size_t(c)] = r.value(coluna[std::size_t(c)]);
        registos.push_back(std::move(registo));
    }
    return registos;
}

QString orcamAnoDoisDigitos(int ano)
{
    return QStringLiteral("%1").arg(((ano % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

const QString &NomeCampo(Campo campo)
{
    static const std::vector<QString> nomes = [] {
        std::vector<QString> n;
        for (const db::FieldDef &f : orcamActual().fields)
            n.push_back(f.name);
        return n;
    }();
    return nomes[std::size_t(campo)];
}

namespace {

std::optional<double> orcamInteiro(const QString &texto)
{
    const bool negativo = texto.startsWith(u'-');
    const qsizetype de = negativo ? 1 : 0;
    // Fifteen digits at most: every such whole number is exact as a double.
    if (texto.size() == de || texto.size() - de > 15)
        return std::nullopt;
    qint64 n = 0;
    for (qsizetype i = de; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return negativo ? -double(n) : double(n);
}

} // namespace

std::optional<double> Numero(const db::Value &valor)
{
    switch (valor.type()) {
    case db::Value::Type::Null: return std::nullopt;
    case db::Value::Type::Long:
    case db::Value::Type::Double: return valor.toDouble();
    default: break;
    }
    const QString texto = valor.toText().trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    // The fields keep their numbers as texts, mostly whole ones: those are read here digit by
    // digit, to the very value the full reading gives (a "-0" stays a negative zero).
    if (const std::optional<double> inteiro = orcamInteiro(texto))
        return inteiro;
    return FuncoesPublicas::LeNumeroTexto(texto);
}

std::optional<int> Codigo(const db::Value &valor)
{
    const std::optional<double> n = Numero(valor);
    if (!n || *n != std::trunc(*n) || std::abs(*n) > 1e9)
        return std::nullopt;
    return int(*n);
}

std::optional<QDate> LeData(const db::Value &valor)
{
    if (valor.type() == db::Value::Type::Date) {
        const QDate d = valor.toDate().date();
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (valor.type() != db::Value::Type::Text)
        return std::nullopt;
    const QString texto = valor.toText().trimmed();
    // The stored form, "yyyy-MM-dd" with or without its hour, read digit by digit.
    if (texto.length() >= 10 && texto.at(4) == QLatin1Char('-') && texto.at(7) == QLatin1Char('-')) {
        const auto numero = [&texto](int de, int n) {
            int v = 0;
            for (int i = de; i < de + n; ++i) {
                if (!texto.at(i).isDigit())
                    return -1;
                v = v * 10 + texto.at(i).digitValue();
            }
            return v;
        };
        const QDate iso(numero(0, 4), numero(5, 2), numero(8, 2));
        if (iso.isValid())
            return iso;
    }
    QDate d = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() && (texto.length() == 10 || texto.length() == 19))
        d = valor.toDate().date();
    if (!d.isValid())
        d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString EscreveData(const QDate &dia)
{
    return dia.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Registo::texto(Campo c) const
{
    const db::Value &v = (*this)[c];
    return v.isNull() ? QString() : v.toText();
}

QString CaminhoFicheiro(const QString &pastaControlo)
{
    if (pastaControlo.trimmed().isEmpty())
        return {};
    return BasesFirma::Base(pastaControlo, EsquemaControloCustos::NomeFicheiro(Base::Orcamentos));
}

void CriaFicheiro(const QString &caminho, bool completa)
{
    db::Database::createFile(caminho, [completa](db::Database &base) {
        if (completa) {
            base.createTable(orcamActual());
            return;
        }
        for (const Linha &l : EsquemaControloCustos::Linhas())
            if (l.base == Base::Orcamentos && l.tipo == Tipo::Tabela)
                base.createTable({l.tabela, l.campos, l.indices});
    });
}

db::Database Abre(const QString &pastaControlo)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    if (!BasesFirma::Existe(caminho))
        throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("There is no tender register file."), caminho);
    return db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
}

Actualizacao Actualiza(const QString &pastaControlo)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    db::Database base;
    std::optional<db::TableDef> def;
    try {
        base = Abre(pastaControlo);
        // The upkeep is a file's: on a server the register came in its current form with the move.
        if (base.isOnServer())
            return {true, {}};
        def = base.tableDef(kRegistoTabela);
        if (!def)
            throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("no table orcam"), kRegistoTabela);
    } catch (const std::exception &e) {
        return {false, {BaseControlo::MensagemFalha(e, caminho.isEmpty() ? pastaControlo : caminho)}};
    }

    // Every field and index on its own: a table that has one of a pair gets the other.
    struct Acrescento
    {
        const Linha *linha;
        std::vector<db::FieldDef> campos;
    };
    std::vector<Acrescento> falta;
    for (const Linha *l : orcamAcrescentos()) {
        if (l->tipo == Tipo::Indice) {
            if (!def->index(l->indices.front().name))
                falta.push_back({l, {}});
            continue;
        }
        Acrescento a{l, {}};
        for (const db::FieldDef &f : l->campos)
            if (!def->field(f.name))
                a.campos.push_back(f);
        if (!a.campos.empty())
            falta.push_back(std::move(a));
    }
    if (falta.empty())
        return {true, {}};

    const auto recusa = [&]() -> Actualizacao {
        return {false, {{Linguagens2::Traduz(kRegistoActualizacaoRecusada).arg(QDir::toNativeSeparators(caminho)), MensagensUtilizador::Aviso}}};
    };
    if (base.isReadOnly())
        return recusa();
    try {
        db::Transaction t(base);
        for (const Acrescento &a : falta) {
            if (a.linha->tipo == Tipo::Indice)
                base.createIndex(def->name, a.linha->indices.front());
            for (const db::FieldDef &f : a.campos)
                base.addField(def->name, f);
        }
        t.commit();
    } catch (const std::exception &e) {
        qWarning() << "The tender register could not be brought up to date:" << e.what();
        return recusa();
    }
    // What the upkeep added goes to the log; the user hears only of a failure.
    for (const Acrescento &a : falta)
        qInfo().noquote() << "Tender register upkeep:" << a.linha->mensagem;
    return Actualizacao{true, {}};
}

std::vector<Registo> Lista(db::Database &base, bool ultimosTresAnos, int anoActual)
{
    db::Recordset rs;
    if (ultimosTresAnos) {
        // The reference starts with the tender's year: its first two characters, compared as text.
        rs = base.openRecordset(QStringLiteral("SELECT * FROM orcam WHERE resultado_adjudicada = '0' "
                                               "OR substr(ref, 1, 2) IN (?, ?, ?) ORDER BY ref DESC"),
                                {orcamAnoDoisDigitos(anoActual), orcamAnoDoisDigitos(anoActual - 1),
                                 orcamAnoDoisDigitos(anoActual - 2)});
    } else {
        rs = base.openRecordset(QStringLiteral("SELECT * FROM orcam ORDER BY ref DESC"));
    }
    return orcamRegistos(rs);
}

std::vector<Registo> Todos(db::Database &base, const std::vector<Campo> &campos)
{
    QStringList nomes;
    for (Campo c : campos) {
        const QString nome = db::Database::quoteIdentifier(NomeCampo(c));
        // Dates come as their stored text, read by LeData: turning every one into a date value
        // first costs more than the whole computation that reads them.
        if (c == Campo::dataproposta || c == Campo::dataenviodr || c == Campo::dataesclarecimentos
            || c == Campo::dataerrosomissoes || c == Campo::dataentregainicial || c == Campo::analise_data)
            nomes << QStringLiteral("CAST(%1 AS TEXT) AS %1").arg(nome);
        else
            nomes << nome;
    }
    db::RowReader r(base, QStringLiteral("SELECT %1 FROM orcam ORDER BY id").arg(nomes.isEmpty() ? QStringLiteral("*") : nomes.join(u',')));
    return orcamRegistos(r);
}

std::vector<Registo> PorDataProposta(db::Database &base)
{
    // Sorted here on the dates as read: the engine would compare the stored texts through the
    // files' case-blind collation, one string conversion per comparison.
    std::vector<Registo> registos = Todos(base);
    std::vector<std::pair<QDate, std::size_t>> chaves;
    chaves.reserve(registos.size());
    for (std::size_t i = 0; i < registos.size(); ++i)
        chaves.emplace_back(LeData(registos[i][Campo::dataproposta]).value_or(QDate()), i);
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto &a, const auto &b) {
        if (a.first.isValid() != b.first.isValid())
            return !a.first.isValid();
        return a.first < b.first;
    });
    std::vector<Registo> ordenados;
    ordenados.reserve(registos.size());
    for (const auto &[dia, i] : chaves)
        ordenados.push_back(std::move(registos[i]));
    return ordenados;
}

std::optional<Registo> Le(db::Database &base, qint64 id)
{
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM orcam WHERE id = ?"), {id});
    std::vector<Registo> r = orcamRegistos(rs);
    if (r.empty())
        return std::nullopt;
    return std::move(r.front());
}

Novo AcrescentaNovo(db::Database &base)
{
    const std::optional<db::TableDef> def = base.tableDef(kRegistoTabela);
    if (!def)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("no table orcam"), kRegistoTabela);
    db::LoadedRecord registo = db::LoadedRecord::fresh(kRegistoTabela, QStringLiteral("id"));
    for (const db::FieldDef &f : def->fields)
        if ((f.type == db::FieldType::Text || f.type == db::FieldType::Memo) && f.name.compare(QStringLiteral("ref"), Qt::CaseInsensitive) != 0)
            registo.set(f.name, QString());
    Novo novo;
    // The reference is taken inside the insert's own transaction, under the file's write lock:
    // two registers adding at once take two.
    const db::SaveResult r = registo.save(base, [&novo](db::Database &b, db::LoadedRecord &feito) {
        novo.ref = b.scalar(QStringLiteral("SELECT MAX(CAST(ref AS INTEGER)) FROM orcam")).toLong() + 1;
        feito.set(QStringLiteral("ref"), QString::number(novo.ref));
        return QString();
    });
    novo.id = r.key.toLong();
    return novo;
}

bool ReferenciaDeOutro(db::Database &base, const QString &ref, qint64 id)
{
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM orcam WHERE ref = ? AND id <> ?"), {ref, id}).toLong() > 0;
}

} // namespace RegistoOrcamentos
