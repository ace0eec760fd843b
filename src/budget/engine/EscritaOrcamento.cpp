#include "budget/engine/EscritaOrcamento.h"

#include <QDate>
#include <QStringList>

namespace EscritaOrcamento {

namespace {

db::Value escritaTexto(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

qint64 escritaInsere(db::Database &base, const QString &sql, const db::Params &valores)
{
    base.execute(db::NewRecord{}, sql, valores);
    return base.lastInsertId();
}

} // namespace

qint64 NovoGrupo(db::Database &base, const QString &nome)
{
    return escritaInsere(base, QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {escritaTexto(nome)});
}

qint64 NovoRecurso(db::Database &base, qint64 grupo, int tipo, const QString &nome, const QString &unidade,
                   double precoUnitario, const QString &data)
{
    return escritaInsere(base,
                         QStringLiteral("INSERT INTO Recursos (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {grupo, tipo, escritaTexto(nome), escritaTexto(unidade), precoUnitario, escritaTexto(data)});
}

qint64 NovaActividade(db::Database &base, qint64 grupo, const QString &nome, const QString &unidade)
{
    return escritaInsere(base, QStringLiteral("INSERT INTO Actividades (Grupo, Nome, Unidade) VALUES (?, ?, ?)"),
                         {grupo, escritaTexto(nome), escritaTexto(unidade)});
}

qint64 NovoPrecoDirecto(db::Database &base, const QString &nome)
{
    return escritaInsere(base, QStringLiteral("INSERT INTO PrecosDirectos (Nome) VALUES (?)"), {escritaTexto(nome)});
}

void RecursoEmActividade(db::Database &base, qint64 actividade, qint64 recurso, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                 {actividade, recurso, quantidade});
}

void ActividadeEmActividade(db::Database &base, qint64 actividade, qint64 subActividade, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)"),
                 {actividade, subActividade, quantidade});
}

qint64 NovoArtigo(db::Database &base, const Artigo &a)
{
    return escritaInsere(base,
                         QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo, "
                                        "Bold, PrecoDirecto, TipoPrecoDirecto, Observacoes, Revisao, PlanoNome, "
                                        "PlanoRecursos, PlanoPredecessores, PlanoSucessores) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {a.ordem, escritaTexto(a.art), escritaTexto(a.descricao), escritaTexto(a.unidade.left(5)),
                          a.quantidade, a.margem, a.capitulo, a.bold, a.precoDirecto, a.tipoPrecoDirecto,
                          QStringLiteral(" "), 0, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                          QStringLiteral(" ")});
}

InsercaoArtigoVazio::InsercaoArtigoVazio(db::Database &base, const QString &tabela, qint64 proposta) : m_base(base)
{
    const QString branco = QStringLiteral(" ");
    const QDate dataZero(1899, 12, 30);
    // Each insert only swaps Ordem and Capitulo; the rest is the same for every article.
    const std::pair<const char *, db::Value> valores[] = {
        {"Ordem", qint64(0)},
        {"Capitulo", 0},
        {"Art", branco},
        {"Descricao", branco},
        {"Unidade", branco},
        {"Margem", 1.0},
        {"PlanoNome", branco},
        {"PlanoRecursos", branco},
        {"PlanoPredecessores", branco},
        {"PlanoSucessores", branco},
        {"PlanoSub", 0},
        {"PlanoDataInicio", dataZero},
        {"datainicio", dataZero},
        {"datainiciomaistarde", dataZero},
        {"PlanoDuração", 0.0},
        {"duracao", 0},
        {"TMID", proposta > 0 ? db::Value(proposta) : db::Value()},
    };
    QStringList campos, marcas;
    for (const auto &[nome, valor] : valores) {
        const QString campo = base.findField(tabela, QString::fromUtf8(nome));
        if (campo.isEmpty() || (valor.isNull() && qstrcmp(nome, "TMID") == 0))
            continue;
        if (qstrcmp(nome, "Ordem") == 0)
            m_posOrdem = int(m_valores.size());
        else if (qstrcmp(nome, "Capitulo") == 0)
            m_posCapitulo = int(m_valores.size());
        campos << base.quotedField(tabela, campo);
        marcas << QStringLiteral("?");
        m_valores.push_back(valor);
    }
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(base.quotedTable(tabela), campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

qint64 InsercaoArtigoVazio::Insere(qint64 ordem, int capitulo)
{
    if (m_posOrdem >= 0)
        m_valores[std::size_t(m_posOrdem)] = ordem;
    if (m_posCapitulo >= 0)
        m_valores[std::size_t(m_posCapitulo)] = capitulo;
    m_base.execute(db::NewRecord{}, m_sql, m_valores);
    return m_base.lastInsertId();
}

qint64 NovoArtigoVazio(db::Database &base, const QString &tabela, qint64 ordem, int capitulo, qint64 proposta)
{
    return InsercaoArtigoVazio(base, tabela, proposta).Insere(ordem, capitulo);
}

void RecursoEmArtigo(db::Database &base, qint64 artigo, qint64 recurso, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                 {artigo, recurso, quantidade});
}

void ActividadeEmArtigo(db::Database &base, qint64 artigo, qint64 actividade, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, ?)"),
                 {artigo, actividade, quantidade});
}

void LinhasEmBrancoProposta(db::Database &base, qint64 proposta, int linhas)
{
    const QString branco = QStringLiteral(" ");
    for (int ordem = 1; ordem <= linhas; ++ordem)
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Margem, Capitulo, Observacoes, "
                                    "TMID) VALUES (?, ?, ?, ?, 1, 0, ?, ?)"),
                     {ordem, branco, branco, branco, branco, proposta});
}

} // namespace EscritaOrcamento
