/*
 * Pairs a program-wide flag with the canonical path it was granted for, so the mode counts only
 * while the price database open now is that same file.
 */
#include "budget/pricedb/SegurancaBaseDados.h"

#include "budget/pricedb/frmSeguranca.h"
#include "common/Globais.h"
#include "platform/ui/DialogHost.h"

#include <QFileInfo>

#include <memory>

namespace {

// The canonical path of the price database the mode was granted for.
QString &caminhoModoAdministrador()
{
    static QString caminho;
    return caminho;
}

// One name per file, however it was reached (links, "..", a relative path).
QString segurancaCaminhoCanonico(const QString &caminho)
{
    if (caminho.isEmpty())
        return {};
    const QFileInfo info(caminho);
    const QString canonico = info.canonicalFilePath();
    // canonicalFilePath gives an empty text for a file that does not exist, so the absolute path
    // stands in for it.
    return canonico.isEmpty() ? info.absoluteFilePath() : canonico;
}

} // namespace

bool ModoAdministradorActivo()
{
    return AdministradorBaseDados && !CaminhoBaseDados.isEmpty()
           && caminhoModoAdministrador() == segurancaCaminhoCanonico(CaminhoBaseDados);
}

bool VerificaAdministrador()
{
    if (ModoAdministradorActivo())
        return true;
    if (CaminhoBaseDados.isEmpty() || !DbBaseDados.isOpen())
        return false;
    auto janela = std::make_unique<frmSeguranca>(ui::dialogParent());
    ui::dialogHost().runModal(*janela);
    janela.reset();
    // The answer comes from the mode itself, not from how the window was closed.
    return ModoAdministradorActivo();
}

void DefineModoAdministrador(bool activo)
{
    AdministradorBaseDados = activo;
    // Takes the path from CaminhoBaseDados, which must already name the file the mode is for.
    caminhoModoAdministrador() = activo ? segurancaCaminhoCanonico(CaminhoBaseDados) : QString();
}

void MoveModoAdministrador(const QString &caminhoAnterior, const QString &caminhoNovo)
{
    // A mode granted for some other file stays with that file.
    if (AdministradorBaseDados && caminhoModoAdministrador() == segurancaCaminhoCanonico(caminhoAnterior))
        caminhoModoAdministrador() = segurancaCaminhoCanonico(caminhoNovo);
}
