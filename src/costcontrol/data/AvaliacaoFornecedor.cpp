#include "costcontrol/data/AvaliacaoFornecedor.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BasesFirma.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace AvaliacoesFornecedores {

namespace {

constexpr int kCriterios = 5;
constexpr int kPontosMinimos = 15;        // a lowest average of 3.0
constexpr int kPontosMediaPorAvaliacao = 16; // an overall average of 3.2

// The date is read as its stored text and parsed here as a day: read as a date and time, every
// row would cost a time-zone lookup, which over a firm's whole file is most of the register's fill.
const QString kColunas =
    QStringLiteral("fornecedor, CAST(data AS VARCHAR(30)), criterio1, criterio2, criterio3, criterio4, criterio5");

// The file of the current control folder, opened once and kept while the folder stays the same.
class Ligacao
{
public:
    db::Database *base()
    {
        if (PastaControlo != m_pasta || !m_base.isOpen()) {
            esquece();
            const QString caminho = CaminhoFicheiro(PastaControlo);
            if (!BasesFirma::Existe(caminho))
                return nullptr;
            m_base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            m_pasta = PastaControlo;
        }
        return &m_base;
    }
    // A file that stopped answering, or is gone, is looked for afresh next time.
    void esquece()
    {
        m_base = db::Database();
        m_pasta.clear();
    }

private:
    db::Database m_base;
    QString m_pasta;
};

Ligacao &ligacao()
{
    static Ligacao l;
    return l;
}

// The points of one evaluation row (fields from the third on: the five criteria); nothing when a
// criterion is empty or no number.
std::optional<int> avaliacaoPontos(const db::Recordset &rs)
{
    int pontos = 0;
    for (int k = 0; k < kCriterios; ++k) {
        const db::Value v = rs.value(2 + k);
        if (v.isNull() || !v.isNumeric())
            return std::nullopt;
        pontos += PontosCriterio(v.toLong());
    }
    return pontos;
}

void avaliacaoSoma(AvaliacaoFornecedor &a, int pontos)
{
    ++a.NumeroAvaliacoes;
    a.PontosTotal += pontos;
    a.PontosMinimos = std::min(a.PontosMinimos, pontos);
}

void avaliacaoMedias(AvaliacaoFornecedor &a)
{
    if (a.NumeroAvaliacoes <= 0)
        return;
    a.MediaGlobal = double(a.PontosTotal) / a.NumeroAvaliacoes / kCriterios;
    a.MediaMinima = double(a.PontosMinimos) / kCriterios;
}

// Runs the query and hands each counted row's supplier and points to conta.
template <typename Conta>
bool avaliacaoLe(const QString &sql, const db::Params &parametros, Conta conta)
{
    try {
        db::Database *base = ligacao().base();
        if (!base)
            return false;
        const QDate hoje = Relogio::Hoje();
        for (db::Recordset rs = base->openRecordset(sql, parametros); !rs.eof(); rs.moveNext()) {
            const std::optional<QDate> dia = DataAvaliacao(rs.value(1));
            if (!dia || dia->daysTo(hoje) >= kDiasPeriodo)
                continue;
            if (const std::optional<int> pontos = avaliacaoPontos(rs))
                conta(rs.value(0).toLong(), *pontos);
        }
        return true;
    } catch (const std::exception &e) {
        qWarning() << "The supplier evaluations could not be read:" << e.what();
        ligacao().esquece();
        return false;
    }
}

} // namespace

int PontosCriterio(qint64 codigo)
{
    return codigo == 1 ? 1 : int(codigo + 1);
}

std::optional<QDate> DataAvaliacao(const db::Value &data)
{
    if (data.type() == db::Value::Type::Date) {
        const QDate dia = data.toDate().date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    }
    if (data.type() != db::Value::Type::Text)
        return std::nullopt;
    // The stored form ("yyyy-MM-dd HH:mm:ss"), else a typed date ending the text.
    const QString texto = data.toText().trimmed();
    if (const std::optional<QDate> guardado = BaseControlo::DiaGuardado(texto))
        return guardado;
    const QDate dia = QDate::fromString(texto.right(10), QStringLiteral("dd/MM/yyyy"));
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

bool Cumpre(const AvaliacaoFornecedor &a)
{
    return a.NumeroAvaliacoes <= 0
           || (a.PontosMinimos >= kPontosMinimos && a.PontosTotal >= qint64(kPontosMediaPorAvaliacao) * a.NumeroAvaliacoes);
}

QString CaminhoFicheiro(const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, EsquemaControloCustos::NomeFicheiro(EsquemaControloCustos::Base::Avaliacao));
}

std::unordered_map<qint64, AvaliacaoFornecedor> PorFornecedor()
{
    std::unordered_map<qint64, AvaliacaoFornecedor> resultado;
    avaliacaoLe(QStringLiteral("SELECT %1 FROM Avaliacao").arg(kColunas), {},
                [&](qint64 fornecedor, int pontos) { avaliacaoSoma(resultado[fornecedor], pontos); });
    for (auto &[fornecedor, a] : resultado)
        avaliacaoMedias(a);
    return resultado;
}

} // namespace AvaliacoesFornecedores

namespace FuncoesPublicas {

AvaliacaoFornecedor VerificaAvaliacaoFornecedor(qint64 Fornecedor)
{
    using namespace AvaliacoesFornecedores;
    AvaliacaoFornecedor a;
    avaliacaoLe(QStringLiteral("SELECT %1 FROM Avaliacao WHERE fornecedor = ?").arg(kColunas), {Fornecedor},
                [&](qint64, int pontos) { avaliacaoSoma(a, pontos); });
    avaliacaoMedias(a);
    return a;
}

std::optional<QString> AvisoAvaliacaoFornecedor(const AvaliacaoFornecedor &avaliacao)
{
    if (AvaliacoesFornecedores::Cumpre(avaliacao))
        return std::nullopt;
    return Linguagens2::Traduz(13712) + QStringLiteral("\r\n") + Linguagens2::Traduz(13713);
}

} // namespace FuncoesPublicas
