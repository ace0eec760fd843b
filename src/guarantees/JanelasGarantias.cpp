#include "guarantees/JanelasGarantias.h"

#include "common/WindowRegistry.h"
#include "guarantees/windows/JanelaGarantias.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "guarantees/windows/frmGarantiasEntidades.h"
#include "guarantees/windows/frmGarantiasLista.h"
#include "guarantees/windows/frmGarantiasObras.h"

namespace {

// A list that may not or cannot open (no right, no database) is never made.
template <typename Janela>
ChildWindow *garantiasAbre()
{
    auto *janela = new Janela;
    if (!janela->Form_Load()) {
        delete janela;
        return nullptr;
    }
    return janela;
}

} // namespace

void registerGuaranteeWindows()
{
    using P = WindowRegistry::Policy;
    WindowRegistry::registerWindow(QStringLiteral("frmGarantiasObras"), QString(), P::New, &garantiasAbre<frmGarantiasObras>);
    WindowRegistry::registerWindow(QStringLiteral("frmGarantiasLista"), QString(), P::New, &garantiasAbre<frmGarantiasLista>);
    WindowRegistry::registerWindow(QStringLiteral("frmGarantiasEntidades"), QString(), P::New,
                                   &garantiasAbre<frmGarantiasEntidades>);
    // The editor checks the right itself: the site record opens it too.
    WindowRegistry::registerWindow(QStringLiteral("frmGarantiasEditar"), QString(), P::New,
                                   []() -> ChildWindow * { return JanelaGarantias::Autorizado() ? new frmGarantiasEditar : nullptr; });
}
