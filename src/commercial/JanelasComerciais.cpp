#include "commercial/JanelasComerciais.h"

#include "commercial/clients/frmFClientes2.h"
#include "commercial/clients/frmFFaturasClientes.h"
#include "commercial/clients/frmFListaFaturasClientes.h"
#include "commercial/clients/frmFclientes.h"
#include "commercial/clients/frmFclientesSaldo.h"
#include "commercial/company/frmfDadosEmpresa.h"
#include "commercial/payments/frmFContaCorrente.h"
#include "commercial/payments/frmFEmissaoPagamento.h"
#include "commercial/payments/frmFLancamentos.h"
#include "commercial/payments/frmFPagamentos.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "commercial/suppliers/frmFIVA.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "commercial/suppliers/frmFfornecedores.h"
#include "commercial/suppliers/frmFObras.h"
#include "common/WindowRegistry.h"

namespace {

// A window that opens on the ledger made ready: none when its opening refuses (the user was told).
template <class Janela>
ChildWindow *comercialAbertaNoRegisto()
{
    auto *janela = new Janela;
    if (!janela->Form_Load()) {
        delete janela;
        return nullptr;
    }
    return janela;
}

} // namespace

void registerCommercialWindows()
{
    // The VAT rates open on the ledger made ready: a database that cannot be used keeps them closed.
    WindowRegistry::registerWindow(QStringLiteral("frmFIVA"), QString(), WindowRegistry::Policy::Shared, comercialAbertaNoRegisto<frmFIVA>);
    // The outside program's sites read only that program's folder.
    WindowRegistry::registerWindow(QStringLiteral("frmFObras"), QString(), WindowRegistry::Policy::Shared, [] {
        auto *janela = new frmFObras;
        janela->Form_Load();
        return janela;
    });
    // A site's dialog, a new one for every site.
    WindowRegistry::registerWindow(QStringLiteral("frmFObras2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] {
                                       auto *janela = new frmFObras2;
                                       janela->Form_Load();
                                       return janela;
                                   });
    // A supplier's or a client's data, modal, a new one for every use; openers set the code (0 for
    // a new record) and the client flag first, and read the code saved back.
    WindowRegistry::registerWindow(QStringLiteral("frmFDadosFornecedor"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmFDadosFornecedor; },
                                   WindowRegistry::Presentation::Modal);
    // The supplier list, one window, on the ledger made ready.
    WindowRegistry::registerWindow(QStringLiteral("frmFfornecedores"), QString(), WindowRegistry::Policy::Shared, comercialAbertaNoRegisto<frmFfornecedores>);
    // The supplier documents, one window, on the ledger made ready.
    WindowRegistry::registerWindow(QStringLiteral("frmFFornecimentos"), QString(), WindowRegistry::Policy::Shared, comercialAbertaNoRegisto<frmFFornecimentos>);
    // The payments, one window, on the ledger made ready.
    WindowRegistry::registerWindow(QStringLiteral("frmFPagamentos"), QString(), WindowRegistry::Policy::Shared, comercialAbertaNoRegisto<frmFPagamentos>);
    // One supplier or client document, modal, a new one for every use; openers set the document's
    // properties (number 0 for a new one) and reload their lists afterwards.
    WindowRegistry::registerWindow(QStringLiteral("frmFListaFaturas"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmFListaFaturas; },
                                   WindowRegistry::Presentation::Modal);
    // One payment, modal, a new one for every use; openers set the supplier (0: chosen in the
    // window) and the payment number (0 for a new one), and reload their lists afterwards.
    WindowRegistry::registerWindow(QStringLiteral("frmFEmissaoPagamento"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmFEmissaoPagamento; },
                                   WindowRegistry::Presentation::Modal);
    // A supplier's current account, modal, a new one for every use; openers set the supplier.
    WindowRegistry::registerWindow(QStringLiteral("frmFContaCorrente"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmFContaCorrente; },
                                   WindowRegistry::Presentation::Modal);
    // The firm's letterhead data, one window, on the ledger made ready (its items made on first use).
    WindowRegistry::registerWindow(QStringLiteral("frmfDadosEmpresa"), QString(), WindowRegistry::Policy::Shared,
                                   comercialAbertaNoRegisto<frmfDadosEmpresa>);
    // The firm's clients, one window, on the ledger made ready (the clients copied on first use).
    WindowRegistry::registerWindow(QStringLiteral("frmFClientes2"), QString(), WindowRegistry::Policy::Shared,
                                   comercialAbertaNoRegisto<frmFClientes2>);
    // The firm's client invoices, one window, on the ledger made ready.
    WindowRegistry::registerWindow(QStringLiteral("frmFFaturasClientes"), QString(), WindowRegistry::Policy::Shared,
                                   comercialAbertaNoRegisto<frmFFaturasClientes>);
    // The outside program's clients with their balances, one window; it reads only that program.
    WindowRegistry::registerWindow(QStringLiteral("frmFclientes"), QString(), WindowRegistry::Policy::Shared, [] {
        auto *janela = new frmFclientes;
        janela->Form_Load();
        return janela;
    });
    // One client's account in the outside program, modal; openers set the client's code and name.
    WindowRegistry::registerWindow(QStringLiteral("frmFclientesSaldo"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmFclientesSaldo; },
                                   WindowRegistry::Presentation::Modal);
    // The lines of one client document of the outside program, modal, a new one for every document.
    WindowRegistry::registerWindow(QStringLiteral("frmFListaFaturasClientes"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmFListaFaturasClientes; },
                                   WindowRegistry::Presentation::Modal);
    // The year's supplier documents as journal entries, one window, built as it opens.
    WindowRegistry::registerWindow(QStringLiteral("frmFLancamentos"), QString(), WindowRegistry::Policy::Shared, [] {
        auto *janela = new frmFLancamentos;
        janela->Form_Load();
        return janela;
    });
}
