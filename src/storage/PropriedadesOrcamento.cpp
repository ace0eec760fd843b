#include "storage/PropriedadesOrcamento.h"

#include "platform/db/RowReader.h"

#include <utility>
#include <vector>

namespace PropriedadesOrcamento {

namespace {

// The ID of the row at a position, or Null when the table does not reach it.
db::Value propriedadesIdDaLinha(db::Database &orcamento, int linha)
{
    if (linha < 1)
        return {};
    return orcamento.scalar(QStringLiteral("SELECT ID FROM Propriedades ORDER BY ID LIMIT 1 OFFSET ?"), {qint64(linha - 1)});
}

} // namespace

int NumeroLinhas(db::Database &orcamento)
{
    return int(orcamento.scalar(QStringLiteral("SELECT count(*) FROM Propriedades")).toLong());
}

db::Value Ler(db::Database &orcamento, int linha)
{
    const db::Value id = propriedadesIdDaLinha(orcamento, linha);
    if (id.isNull())
        return {};
    return orcamento.scalar(QStringLiteral("SELECT Dados FROM Propriedades WHERE ID = ?"), {id});
}

void Gravar(db::Database &orcamento, int linha, const db::Value &valor)
{
    const db::Value id = propriedadesIdDaLinha(orcamento, linha);
    if (id.isNull())
        throw db::DbError(db::ErrorCode::NoCurrentRecord,
                          QStringLiteral("The budget has no property row %1.").arg(linha), QStringLiteral("Propriedades"));
    orcamento.execute(QStringLiteral("UPDATE Propriedades SET Dados = ? WHERE ID = ?"), {valor, id});
}

void Acrescentar(db::Database &orcamento, const db::Value &valor)
{
    orcamento.execute(QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"), {valor});
}

void Completar(db::Database &orcamento)
{
    db::Transaction t(orcamento);
    int linhas = NumeroLinhas(orcamento);
    if (linhas == LinhaPrimeiraMargem - 1) {
        for (; linhas < LinhaBloqueio - 1; ++linhas)
            Acrescentar(orcamento, db::Value());
    }
    if (linhas == LinhaBloqueio - 1) {
        Acrescentar(orcamento, QStringLiteral("False"));
        ++linhas;
    }
    if (linhas >= LinhaBloqueio && linhas < kLinhasOrcamentoNovo) {
        for (; linhas < kLinhasOrcamentoNovo; ++linhas)
            Acrescentar(orcamento, QStringLiteral(""));
    }
    t.commit();
}

bool Bloqueado(db::Database &orcamento)
{
    return TextoBloqueia(Ler(orcamento, LinhaBloqueio).toText());
}

bool TextoBloqueia(const QString &texto)
{
    const QString valor = texto.trimmed();
    if (valor.isEmpty())
        return false;
    if (valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    const double n = QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    return numero && n != 0;
}

DadosObra LeDadosObra(db::Database &orcamento)
{
    std::vector<QString> linhas;
    for (db::RowReader r(orcamento, QStringLiteral("SELECT Dados FROM Propriedades ORDER BY ID")); r.next();)
        linhas.push_back(r.toText(0));
    const auto linha = [&linhas](int n) { return n <= int(linhas.size()) ? linhas[std::size_t(n - 1)] : QString(); };
    return {linha(LinhaObra), linha(LinhaLocalObra), linha(LinhaDonoObra), linha(LinhaReferencia), linha(LinhaPrazo),
            linha(LinhaDataProposta)};
}

db::SaveResult GravarDadosObra(db::Database &orcamento, const DadosObra &lidos, const DadosObra &dados)
{
    struct Linha
    {
        int linha;
        const char *nome;
        const QString *lido, *texto;
    };
    const Linha linhas[] = {{LinhaObra, "obra", &lidos.obra, &dados.obra},
                            {LinhaLocalObra, "local", &lidos.local, &dados.local},
                            {LinhaDonoObra, "dono", &lidos.dono, &dados.dono},
                            {LinhaReferencia, "referencia", &lidos.referencia, &dados.referencia},
                            {LinhaPrazo, "prazo", &lidos.prazo, &dados.prazo},
                            {LinhaDataProposta, "dataProposta", &lidos.dataProposta, &dados.dataProposta}};
    db::Transaction t(orcamento);
    db::SaveResult r;
    int existentes = NumeroLinhas(orcamento);
    for (const Linha &l : linhas) {
        for (; existentes < l.linha; ++existentes)
            Acrescentar(orcamento, QString());
        if (*l.texto == *l.lido)
            continue;
        // The window showed the row's text: a row holding none reads as the empty text.
        db::LoadedRecord registo = db::LoadedRecord::fromShown(QStringLiteral("Propriedades"), QStringLiteral("ID"),
                                                               propriedadesIdDaLinha(orcamento, l.linha),
                                                               {{QStringLiteral("Dados"), *l.lido}});
        registo.set(QStringLiteral("Dados"), *l.texto);
        r = registo.save(orcamento);
        if (!r.saved()) {
            if (r.outcome == db::SaveResult::Outcome::Conflict)
                r.field = QString::fromLatin1(l.nome);
            return r;
        }
    }
    t.commit();
    return r;
}

} // namespace PropriedadesOrcamento
