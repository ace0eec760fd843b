#include "budget/list/ColagemArtigos.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/DbError.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"

#include <QStringList>

#include <tuple>
#include <utility>

namespace ColagemArtigos {

namespace {

// The values of the shared key, TAB-separated; read from the right, so that whatever a path holds
// it cannot be taken for one of the others. A key written before the proposal was kept has four.
const QChar kColagemSeparador = QLatin1Char('\t');

QString colagemChave(const char *nome)
{
    return QString::fromLatin1(nome);
}

// Trailing blanks off; an empty text becomes one blank, as every article text is stored.
QString colagemTexto(QString texto, int maximo)
{
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    if (maximo > 0)
        texto = texto.left(maximo);
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

} // namespace

bool GravaCopiaPreco(const CopiaPreco &c)
{
    const QString valor = QStringList{c.orcamento, c.lista, QString::number(c.artigo), QString::number(c.coluna),
                                      QString::number(c.proposta)}
                              .join(kColagemSeparador);
    return settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), colagemChave("Clipboard"), valor);
}

std::optional<CopiaPreco> LeCopiaPreco()
{
    QString valor = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), colagemChave("Clipboard"));
    CopiaPreco c;
    const qsizetype separadores = valor.count(kColagemSeparador);
    if (separadores < 3)
        return std::nullopt;
    const int n = separadores >= 4 ? 4 : 3;
    QString partes[4];
    for (int i = n - 1; i >= 0; --i) {
        const qsizetype p = valor.lastIndexOf(kColagemSeparador);
        partes[i] = valor.mid(p + 1);
        valor.truncate(p);
    }
    bool artigoLido = false, colunaLida = false, propostaLida = n == 3;
    c.orcamento = valor;
    c.lista = partes[0];
    c.artigo = partes[1].toLongLong(&artigoLido);
    c.coluna = partes[2].toInt(&colunaLida);
    if (n == 4)
        c.proposta = partes[3].toLongLong(&propostaLida);
    if (!artigoLido || !colunaLida || !propostaLida || c.orcamento.isEmpty() || c.lista.isEmpty())
        return std::nullopt;
    return c;
}

int ColaComposicao(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto, qint64 origem,
                   const std::vector<qint64> &alvos, const QString &utilizador, const QString &carimbo, bool soMudadas)
{
    const QString artigos = orcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto));
    const QString actividades = orcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("ArtgActividades"), conjunto));
    const QString recursos = orcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("ArtgRecursos"), conjunto));
    const bool comCarimbo = orcamento.hasField(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto),
                                               QStringLiteral("ultimoutilizador"));
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(artigos);
    const QString apagaActividades = QStringLiteral("DELETE FROM %1 WHERE Artigo = ?").arg(actividades);
    const QString apagaRecursos = QStringLiteral("DELETE FROM %1 WHERE Artigo = ?").arg(recursos);
    const QString copiaActividades = QStringLiteral("INSERT INTO %1 (Artigo, Actividade, QuantidadeActividade) "
                                                    "SELECT ?, Actividade, QuantidadeActividade FROM %1 "
                                                    "WHERE Artigo = ? ORDER BY ID")
                                         .arg(actividades);
    const QString copiaRecursos = QStringLiteral("INSERT INTO %1 (Artigo, Recurso, QuantidadeRecurso) "
                                                 "SELECT ?, Recurso, QuantidadeRecurso FROM %1 WHERE Artigo = ? ORDER BY ID")
                                      .arg(recursos);
    const QString carimba = QStringLiteral("UPDATE %1 SET ultimoutilizador = ? WHERE ID = ? "
                                           "AND (ultimoutilizador IS NULL OR ultimoutilizador <> ?)")
                                .arg(artigos);

    // An article's lines in their order, to tell whether a paste changes anything.
    const QString linhasActividades =
        QStringLiteral("SELECT Actividade, QuantidadeActividade FROM %1 WHERE Artigo = ? ORDER BY ID").arg(actividades);
    const QString linhasRecursos =
        QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM %1 WHERE Artigo = ? ORDER BY ID").arg(recursos);
    auto linhasDe = [&](qint64 artigo) {
        std::vector<std::tuple<bool, qint64, double>> v;
        for (const auto &[sql, actividade] : {std::pair{&linhasActividades, true}, std::pair{&linhasRecursos, false}}) {
            db::RowReader r(orcamento, *sql, {artigo});
            while (r.next())
                v.emplace_back(actividade, r.toLong(0), r.toDouble(1));
        }
        return v;
    };

    db::Transaction t(orcamento);
    if (orcamento.scalar(existe, {origem}).toLong() == 0)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The copied article is gone."));
    std::optional<std::vector<std::tuple<bool, qint64, double>>> linhasOrigem;
    int coladas = 0;
    for (const qint64 alvo : alvos) {
        if (orcamento.scalar(existe, {alvo}).toLong() == 0)
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The article is gone."));
        if (soMudadas) {
            if (!linhasOrigem)
                linhasOrigem = linhasDe(origem);
            if (alvo == origem || linhasDe(alvo) == *linhasOrigem)
                continue;
        }
        if (comCarimbo)
            orcamento.execute(db::Replacement::batch("the stamp of a composition pasted over the chosen articles"), carimba, {carimbo, alvo, utilizador});
        if (alvo == origem)
            continue;
        const db::Replacement colagem = db::Replacement::batch("a composition pasted over the chosen articles");
        orcamento.execute(colagem, apagaActividades, {alvo});
        orcamento.execute(colagem, apagaRecursos, {alvo});
        orcamento.execute(db::NewRecord{}, copiaActividades, {alvo, origem});
        orcamento.execute(db::NewRecord{}, copiaRecursos, {alvo, origem});
        ++coladas;
    }
    t.commit();
    return coladas;
}

std::vector<LinhaExcel> LeListaExcel(const QString &texto)
{
    std::vector<LinhaExcel> linhas;
    QStringList partes = texto.split(QLatin1Char('\n'));
    // The line break after the last line leaves nothing behind it.
    if (!partes.isEmpty() && QString(partes.back()).remove(QLatin1Char('\r')).isEmpty())
        partes.removeLast();
    linhas.reserve(std::size_t(partes.size()));
    for (QString linha : partes) {
        linha.remove(QLatin1Char('\r'));
        QString campos[4];
        for (int i = 0; i < 3; ++i) {
            const qsizetype tab = linha.indexOf(QLatin1Char('\t'));
            if (tab < 0) {
                campos[i] = linha;
                linha.clear();
                break;
            }
            campos[i] = linha.left(tab);
            linha.remove(0, tab + 1);
        }
        campos[3] = linha;
        LinhaExcel l;
        l.art = colagemTexto(campos[0], 30);
        l.descricao = colagemTexto(campos[1], 0);
        l.unidade = colagemTexto(campos[2], 5);
        l.quantidade = FuncoesPublicas::LeNumero(campos[3]);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

ListaColada GravaListaExcel(db::Database &orcamento, const QString &tabela, const std::vector<qint64> &existentes,
                            const std::vector<LinhaExcel> &linhas, qint64 proposta)
{
    const QString t = orcamento.quotedTable(tabela);
    const QString lido = QStringLiteral("SELECT Quantidade, Descricao FROM %1 WHERE ID = ?").arg(t);
    const QString actualiza = QStringLiteral("UPDATE %1 SET Art = ?, Descricao = ?, Unidade = ?, Quantidade = ?, "
                                             "Bold = ?, Capitulo = 0, Margem = 1 WHERE ID = ?")
                                  .arg(t);
    const db::Replacement porta = db::Replacement::batch("a list pasted over the blank articles of the list");
    db::Transaction transaccao(orcamento);
    EscritaOrcamento::InsercaoArtigoVazio novoArtigo(orcamento, tabela, proposta);
    ListaColada colada;
    std::size_t posicao = 0; // the next article a line goes to
    for (const LinhaExcel &l : linhas) {
        const bool existente = posicao < existentes.size();
        db::Value q;
        QString descricao;
        if (existente) {
            db::RowReader rs(orcamento, lido, {existentes[posicao]});
            if (!rs.next()) {
                colada.eliminado = true;
                return colada;
            }
            q = rs.value(0);
            descricao = rs.toText(1);
        }
        if (l.quantidade)
            q = *l.quantidade;
        const bool semTexto = QString(l.art + l.descricao + l.unidade).trimmed().isEmpty();
        // A line with neither text nor quantity takes up no article.
        if (semTexto && q.toDouble() == 0)
            continue;
        // The paste is offered over a list of blank articles only: one typed into since is kept,
        // and the rest is only read on, to name every such article.
        if (!descricao.trimmed().isEmpty())
            colada.escritasEntretanto.emplace_back(posicao, descricao);
        if (!colada.escritasEntretanto.empty()) {
            ++posicao;
            continue;
        }
        qint64 id = 0;
        if (existente)
            id = existentes[posicao];
        else
            id = novoArtigo.Insere(qint64(posicao) + 1, 0);
        if (orcamento.execute(porta, actualiza, {l.art, l.descricao, l.unidade, q, false, id}) != 1)
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The article is gone."));
        ++posicao;
        ++colada.escritas;
    }
    if (!colada.colada()) {
        colada.escritas = 0;
        return colada;
    }
    transaccao.commit();
    return colada;
}

std::optional<double> LePrecoColado(const QString &valor)
{
    QString v = valor.trimmed();
    if (v.isEmpty())
        return 0.0;
    if (const auto n = FuncoesPublicas::LeNumero(v))
        return n;
    v.remove(QChar(0x20AC));
    v = v.trimmed();
    if (v.size() < 3)
        return std::nullopt;
    const QChar separador = v.at(v.size() - 3);
    if (separador != QLatin1Char('.') && separador != QLatin1Char(','))
        return std::nullopt;
    bool centimosLidos = false;
    const QString centimos = v.right(2);
    const int c = centimos.toInt(&centimosLidos);
    if (!centimosLidos || !centimos.at(0).isDigit() || !centimos.at(1).isDigit())
        return std::nullopt;
    QString inteiro = v.left(v.size() - 3);
    inteiro.remove(QLatin1Char('.'));
    inteiro.remove(QLatin1Char(','));
    inteiro.remove(QLatin1Char(' '));
    bool negativo = false;
    if (inteiro.startsWith(QLatin1Char('-'))) {
        negativo = true;
        inteiro.remove(0, 1);
    }
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    for (const QChar ch : inteiro)
        if (!ch.isDigit())
            return std::nullopt;
    bool lido = false;
    const double parte = inteiro.toDouble(&lido);
    if (!lido)
        return std::nullopt;
    // The sign stands for the whole price, cents included.
    const double preco = parte + c / 100.0;
    return negativo ? -preco : preco;
}

} // namespace ColagemArtigos
