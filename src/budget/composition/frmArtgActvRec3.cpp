#include "budget/composition/frmArtgActvRec3.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/composition/ResumoComposicao.h"
#include "common/Globais.h"
#include "common/MsgBoxCentrada.h"

#include <QDebug>

namespace {

// The budget whose loops were told already: a list in its composition view asks once per row.
QString &resumoCiclosAvisados()
{
    static QString caminho;
    return caminho;
}

} // namespace

frmArtgActvRec3::frmArtgActvRec3(QWidget *parent) : ChildWindow(QStringLiteral("frmArtgActvRec3"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
}

void frmArtgActvRec3::CarregaFlexGrid()
{
    StringArtigo.clear();
    if (estenumeroartigo <= 0)
        return;
    std::vector<MotorPrecos::Ciclo> ciclos;
    try {
        const auto conjunto = TMais ? TabelasOrcamento::Conjunto::TrabalhosMais : TabelasOrcamento::ConjuntoActual();
        StringArtigo = ResumoComposicao(DbOrcamento, estenumeroartigo, PrecoDirecto, tipoprecodirecto, conjunto, &ciclos);
    } catch (const std::exception &e) {
        // The row shows no summary; the list goes on with the others.
        qWarning() << "frmArtgActvRec3: the composition could not be read:" << e.what();
        return;
    }
    if (!ciclos.empty() && resumoCiclosAvisados() != CaminhoOrcamento) {
        resumoCiclosAvisados() = CaminhoOrcamento;
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
    }
}
