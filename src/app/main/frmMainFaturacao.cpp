/*
 * Imports one invoicing table from the company folder into the control folder and tells the user
 * the outcome. The folder check and both exception handlers fill falha, while a completed import
 * fills resultado, so an empty resultado selects the failure message. Exceptions of other types
 * pass on to the caller.
 */
#include "app/main/frmMain.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/FaturacaoClientes.h"
#include "firm/TabelasExternas.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/XbaseError.h"
#include "storage/Ampulheta.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <optional>

// The source lives in the outside program's company folder, the copy in the control folder.
void frmMain::ImportarFaturacaoClientes(const QString &nome)
{
    // Keeps the text before the first dot: " FT.dbf " and "FT" both give "FT".
    const QString tabela = nome.trimmed().section(QLatin1Char('.'), 0, 0);
    std::optional<FaturacaoClientes::Resultado> resultado;
    QString falha;
    const QString pastaEmpresa = fs::localPath(PastaDadosEmpresa);
    if (pastaEmpresa.isEmpty() || !QFileInfo(pastaEmpresa).isDir()) {
        falha = Linguagens2::Traduz(6115).arg(QDir::toNativeSeparators(PastaDadosEmpresa));
    } else {
        try {
            // Lives only inside the try block, so it is destroyed before a message box opens, also
            // when the import throws.
            Ampulheta ampulheta;
            resultado = FaturacaoClientes::Importar(PastaDadosEmpresa, PastaControlo, tabela);
        } catch (const xbase::Error &erro) {
            qWarning() << "The invoicing table could not be read:" << erro.what();
            falha = TabelasExternas::DescreveErro(erro);
        } catch (const db::DbError &erro) {
            qWarning() << "The invoicing copy could not be written:" << erro.text() << erro.detail();
            const QString copia = FaturacaoClientes::CaminhoFicheiro(PastaControlo);
            // Without a path for the copy, the message falls back to its bare file name.
            falha = Linguagens2::Traduz(6123).arg(copia.isEmpty() ? FaturacaoClientes::NomeFicheiro : QDir::toNativeSeparators(copia));
        }
    }
    if (!resultado) {
        // Both texts go into one arg call, so a "%1" inside falha is not taken for a placeholder.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6113).arg(tabela, falha) + QStringLiteral("\n")
                                           + Linguagens2::Traduz(6114),
                                       MsgBoxCentrada::Aviso);
        return;
    }
    // The source path as the outside program's folder names it.
    const QString fonte = QDir::toNativeSeparators(fs::joinPath(PastaDadosEmpresa, tabela + QStringLiteral(".dbf")));
    // Missing types do not make the import fail: each gets its own message, and the record count
    // still follows.
    for (const FaturacaoClientes::TipoEmFalta &t : resultado->tiposEmFalta)
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(13710).arg(fonte + QLatin1Char(' ') + t.campo + QLatin1Char(' ') + t.tipo), MsgBoxCentrada::Ok);
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6112).arg(tabela).arg(resultado->registos), MsgBoxCentrada::Ok);
}
