/*
 * Compares the cost-control database with a small table of imports and, for each client table it
 * lacks, creates the table and fills it from the outside program's files. CriaEImporta makes the
 * checks that need no writing, then hands the missing tables one by one to
 * documentosCriaEPreenche, which works in a transaction of its own, so one failure does not undo
 * the other table. Messages and outcomes collect in one Resultado. The advances are recorded last,
 * once the new tables are committed.
 */
#include "costcontrol/data/DocumentosClientes.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/DocumentosExternos.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BasesFirma.h"
#include "firm/TabelasExternas.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace DocumentosClientes {

namespace {

constexpr int kNaoCriada = 6172;
constexpr int kSoLeitura = 6175;
constexpr int kBaseNaoGravada = 6123;


// The two wrappers fix the side to Clientes and drop the returned row count, so that both fit the
// function pointer in Importacao.
void documentosImportaLinhas(db::Database &base, const xbase::Table &origem)
{
    DocumentosExternos::ImportaLinhas(base, origem, DocumentosExternos::Clientes);
}

void documentosImportaCabecalhos(db::Database &base, const xbase::Table &origem)
{
    DocumentosExternos::ImportaCabecalhos(base, origem, DocumentosExternos::Clientes);
}

// One import: the table to make, the outside table it comes from and the function that copies the
// rows. The order of the array below is the order of making, and Copias gives the same one.
struct Importacao
{
    const char *tabela;
    const char *origem;
    void (*preenche)(db::Database &, const xbase::Table &);
};

// The lines first, as the works list reads them through their documents.
const Importacao documentosImportacoes[] = {
    {"ListaFornecimentosClientes", "fact02", &documentosImportaLinhas},
    {"FaturasClientes", "fact01", &documentosImportaCabecalhos},
};

// One table made and filled whole, or left missing with the reason told.
bool documentosCriaEPreenche(db::Database &base, const Importacao &i, const QString &pastaEmpresa, MensagensUtilizador::Mensagens &mensagens)
{
    const QString tabela = QString::fromLatin1(i.tabela);
    // Stays empty when the commit is reached; each catch below puts its reason here, and that
    // decides the outcome after the try.
    QString causa;
    try {
        // Opened before the transaction begins, so a source that cannot be opened ends the attempt
        // with the database untouched.
        const xbase::Table origem = xbase::Table::open(pastaEmpresa, QString::fromLatin1(i.origem));
        // The secondary indexes are built once the rows are in, in one sort each, rather than
        // row by row; all in the one transaction.
        db::TableDef def = EsquemaControloCustos::TabelaActual(tabela);
        std::vector<db::IndexDef> indices;
        // The predicate also does the collecting: it copies each secondary index to indices before
        // having it erased. The primary one stays in def and is created with the table.
        std::erase_if(def.indexes, [&](const db::IndexDef &x) {
            if (x.primary)
                return false;
            indices.push_back(x);
            return true;
        });
        // The table, its rows and its indexes stand or fall together. A half-filled table left
        // behind would pass the hasTable test of the next call and not be filled again.
        db::Transaction t(base);
        base.createTable(def);
        i.preenche(base, origem);
        for (const db::IndexDef &x : indices)
            base.createIndex(def.name, x);
        t.commit();
    } catch (const DocumentosExternos::Ilegivel &e) {
        causa = e.causa;
    } catch (const xbase::Error &e) {
        causa = TabelasExternas::DescreveErro(e);
    } catch (const db::DbError &e) {
        qWarning() << "The client documents could not be written:" << e.text() << e.detail();
        causa = Linguagens2::Traduz(kBaseNaoGravada).arg(QFileInfo(base.path()).fileName());
    }
    if (!causa.isEmpty()) {
        qWarning() << "The table" << tabela << "was not made:" << causa;
        mensagens.push_back({Linguagens2::Traduz(kNaoCriada).arg(tabela, causa), MensagensUtilizador::Aviso});
        return false;
    }
    // What the upkeep made goes to the log; the user hears only of a failure.
    qInfo().noquote() << "Cost-control file upkeep:" << EsquemaControloCustos::LinhaTabela(tabela).mensagem;
    return true;
}

} // namespace

const std::vector<Copia> &Copias()
{
    // Built on the first call from the import table itself, so the two lists cannot differ.
    static const std::vector<Copia> copias = [] {
        std::vector<Copia> c;
        for (const Importacao &i : documentosImportacoes)
            c.push_back({i.tabela, i.origem});
        return c;
    }();
    return copias;
}

Resultado CriaEImporta(const QString &pastaControlo, const QString &pastaEmpresa)
{
    Resultado resultado;
    // An early return leaves emFalta empty as well, so an empty emFalta alone does not tell a
    // caller that the tables exist.
    if (pastaEmpresa.trimmed().isEmpty() || !QFileInfo(fs::localPath(pastaEmpresa)).isDir())
        return resultado;
    const QString caminho = BaseControlo::CaminhoFicheiro(pastaControlo);
    if (!BasesFirma::Existe(caminho))
        return resultado;

    db::Database base;
    try {
        base = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
        for (const Importacao &i : documentosImportacoes)
            if (!base.hasTable(QString::fromLatin1(i.tabela)))
                resultado.emFalta << QString::fromLatin1(i.tabela);
    } catch (const db::DbError &e) {
        qWarning() << "The cost-control database could not be opened:" << e.text();
        resultado.mensagens.push_back({Linguagens2::TextoNaoAbre(caminho, &e), MensagensUtilizador::Aviso});
        return resultado;
    }
    // Tested before the read-only case, so a read-only file that already has both tables brings no
    // message.
    if (resultado.emFalta.isEmpty())
        return resultado;
    if (base.isReadOnly()) {
        resultado.mensagens.push_back(
            {Linguagens2::Traduz(kSoLeitura).arg(QFileInfo(caminho).fileName(), resultado.emFalta.join(QStringLiteral(", "))), MensagensUtilizador::Aviso});
        return resultado;
    }

    // The list is set aside and refilled with the failures alone. With both tables missing and
    // only fact02 unreadable, criadas ends with FaturasClientes and emFalta with
    // ListaFornecimentosClientes.
    const QStringList emFalta = resultado.emFalta;
    resultado.emFalta.clear();
    for (const Importacao &i : documentosImportacoes) {
        const QString tabela = QString::fromLatin1(i.tabela);
        if (!emFalta.contains(tabela))
            continue;
        if (documentosCriaEPreenche(base, i, pastaEmpresa, resultado.mensagens))
            resultado.criadas << tabela;
        else
            resultado.emFalta << tabela;
    }
    // The documents just imported: their advances recorded.
    if (!resultado.criadas.isEmpty())
        try {
            // Runs once, after both imports. A failure here is only logged: the tables are already
            // committed and stay listed in criadas.
            Adiantamentos::Regista(base);
        } catch (const db::DbError &e) {
            qWarning() << "The advances of the imported documents could not be recorded:" << e.text() << e.detail();
        }
    return resultado;
}

} // namespace DocumentosClientes
