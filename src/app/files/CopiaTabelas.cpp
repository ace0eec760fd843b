/*
 * Copies a fixed list of tables from the side databases of a folder into one target database.
 * Copiar walks Origens file by file and table by table, and copiaTabela moves each table in a
 * transaction of its own, so a failure costs that table alone and the walk goes on. What happened
 * gathers in a Resultado, which Relatorio turns into the message for the user.
 */
#include "app/files/CopiaTabelas.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>

namespace CopiaTabelas {

namespace {

// "«%1» is not in %2."
constexpr int kCopiaTabelaEmFalta = 8931;
// "Not in the control folder, nothing copied from them: %1"
constexpr int kCopiaFicheirosAusentes = 8932;
// "Tables copied: %1. Tables skipped: %2. Tables that failed: %3."
constexpr int kCopiaContagens = 5138;

// One table into the target, replacing the one there when asked to: all or nothing. The rows are
// read from the side file and written through the target's own connection, which may be a
// server's, with the counter left where the side file had it.
void copiaTabela(db::Database &alvo, const db::Database &fonte, const db::TableDef &definicao, bool existe)
{
    // campos holds the quoted names for the SELECT and nomes the plain ones for the writer. Both
    // follow the order of definicao.fields, which is what makes column i of a row read the value
    // for field i of the row written.
    QStringList campos;
    QStringList nomes;
    bool contador = false;
    for (const db::FieldDef &f : definicao.fields) {
        campos << fonte.quotedField(definicao.name, f.name);
        nomes << f.name;
        contador = contador || f.type == db::FieldType::Counter;
    }
    db::Transaction t(alvo);
    // The drop lies inside the transaction, so a copy that fails further on does not cost the
    // target the table it had.
    if (existe)
        alvo.dropTable(definicao.name);
    alvo.createTable(definicao);
    {
        // The inner block ends the reader and the writer before the counter is set and the
        // transaction committed.
        db::RowReader linhas(fonte, QStringLiteral("SELECT %1 FROM %2").arg(campos.join(QStringLiteral(", ")), fonte.quotedTable(definicao.name)));
        db::RowWriter escrita(alvo, db::Replacement::batch("tables copied from another file"), definicao.name, nomes);
        // One buffer serves all the rows: each pass overwrites every position before the insert.
        db::Params valores(definicao.fields.size());
        while (linhas.next()) {
            for (int i = 0; i < int(valores.size()); ++i)
                valores[std::size_t(i)] = linhas.value(i);
            escrita.insert(valores);
        }
    }
    // The rows bring their stored counter values with them, so the next number is taken from the
    // source and not left to the new table. If the source's last rows were deleted, their numbers
    // are not given out again.
    if (contador)
        alvo.setCounterValue(definicao.name, fonte.counterValue(definicao.name));
    t.commit();
}

} // namespace

const std::vector<Origem> &Origens()
{
    static const std::vector<Origem> origens = {
        {QStringLiteral("carvelo.enc"), {QStringLiteral("Encomendas"), QStringLiteral("Layout")}},
        {QStringLiteral("carvelo.conf"), {QStringLiteral("Conferencias")}},
        {QStringLiteral("carvelo.obras"),
         {QStringLiteral("AcoesObras"), QStringLiteral("FaturacaoMensal"), QStringLiteral("Obras"),
          QStringLiteral("garantias"), QStringLiteral("garantiasanos"), QStringLiteral("garantiasentidades"),
          QStringLiteral("Objetivos"), QStringLiteral("ObjetivosObra"), QStringLiteral("ObjetivosObra2"),
          QStringLiteral("PlanoSemanaB"), QStringLiteral("PlanoSemanasA"), QStringLiteral("Registocomprascriticas"),
          QStringLiteral("RegistoConsultas"), QStringLiteral("registosatrasos"), QStringLiteral("registoscompras"),
          QStringLiteral("registoscustos"), QStringLiteral("Scrum")}},
        {QStringLiteral("carvelo.obrasmensal"), {QStringLiteral("ObrasMensal")}},
        {QStringLiteral("carvelo.responsaveis"), {QStringLiteral("Responsaveis")}},
    };
    return origens;
}

Resultado Copiar(const QString &pasta, const QString &destino, const std::function<bool(const QString &tabela)> &substituir)
{
    // A firm without its cost-control database gets a whole one first; its tables are new and
    // empty, so those the sources hold replace them without asking.
    const bool novo = !db::Database::exists(destino);
    // novo has to be worked out before this call: asked afterwards, the file would be there and
    // substituir would be called for every empty table just made.
    if (novo)
        BaseControlo::CriaBaseControlo(destino);
    db::Database alvo = db::Database::open(destino);
    Resultado resultado;
    for (const Origem &origem : Origens()) {
        const QString caminho = fs::findInFolder(fs::localPath(pasta), origem.ficheiro);
        // An absent file is noted once by its name, not once for each of its tables: without
        // carvelo.obras, ausentes grows by one and the 17 tables listed for it enter none of the
        // three counts.
        if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
            resultado.ausentes << origem.ficheiro;
            continue;
        }
        db::Database fonte;
        try {
            // Opened read-only, as the side files are only a source.
            fonte = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        } catch (const std::exception &erro) {
            qWarning() << "The side database" << origem.ficheiro << "could not be read:" << erro.what();
            const QString causa = origem.ficheiro + QStringLiteral(": ") + Linguagens2::CausaTraduzida(erro);
            // A file that cannot be opened fails each of its tables with the same cause, so an
            // unreadable carvelo.enc gives two entries in falhadas.
            for (const QString &tabela : origem.tabelas)
                resultado.falhadas.push_back({tabela, causa});
            continue;
        }
        for (const QString &tabela : origem.tabelas) {
            const std::optional<db::TableDef> definicao = fonte.tableDef(tabela);
            if (!definicao) {
                resultado.falhadas.push_back({tabela, Linguagens2::Traduz(kCopiaTabelaEmFalta).arg(tabela, origem.ficheiro)});
                continue;
            }
            const bool existe = alvo.hasTable(tabela);
            // The question is put only for a table already present in a target that was there
            // before. It stands outside the try below: an exception thrown by substituir ends the
            // whole copy, with the tables committed so far kept.
            if (existe && !novo && !substituir(tabela)) {
                resultado.ignoradas << tabela;
                continue;
            }
            try {
                copiaTabela(alvo, fonte, *definicao, existe);
                // Reached only after the commit, so copiadas never names a table that was left
                // half done.
                resultado.copiadas << tabela;
            } catch (const std::exception &erro) {
                qWarning() << "The table" << tabela << "could not be copied:" << erro.what();
                resultado.falhadas.push_back({tabela, Linguagens2::CausaTraduzida(erro)});
            }
        }
        fonte.close();
    }
    alvo.close();
    return resultado;
}

MensagensUtilizador::Mensagem Relatorio(const Resultado &resultado)
{
    // The three counts are of tables and fill %1, %2 and %3 in this order, which the message's
    // translations rely on.
    QString texto = Linguagens2::Traduz(kCopiaContagens)
                        .arg(resultado.copiadas.size())
                        .arg(resultado.ignoradas.size())
                        .arg(qsizetype(resultado.falhadas.size()));
    if (!resultado.ausentes.isEmpty())
        texto += QStringLiteral("\n\n") + Linguagens2::Traduz(kCopiaFicheirosAusentes).arg(resultado.ausentes.join(QStringLiteral(", ")));
    // This line break and the one that starts each failure leave an empty line before the list.
    if (!resultado.falhadas.empty())
        texto += QLatin1Char('\n');
    for (const Falha &f : resultado.falhadas)
        texto += QLatin1Char('\n') + f.tabela + QStringLiteral(": ") + f.causa;
    // Absent files and skipped tables alone keep the message informative.
    return {texto, resultado.falhadas.empty() ? MensagensUtilizador::Informacao : MensagensUtilizador::Aviso};
}

} // namespace CopiaTabelas
