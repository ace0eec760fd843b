#pragma once

#include "purchasing/orders/JanelaEncomenda.h"
#include "purchasing/orders/NotaEncomenda.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class CommandB;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace print {
class PrintSurface;
}

// The order of one comparison map: an order note to a supplier or subcontractor, or a
// subcontract contract. The opener sets MapaCompID and FORNECIMENTO (the map's name) and shows
// it; blank items start from the price database's clause templates. "Aceitar" checks and saves,
// "Imprimir" checks, saves and prints with preview, "Sair" and Esc close writing nothing,
// "Eliminar" deletes the order so that its kind is asked again. Closing makes the register
// reload its list.
class frmNotaEncomenda2 final : public JanelaEncomenda
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaCompID MEMBER MapaCompID)
    Q_PROPERTY(QString FORNECIMENTO MEMBER FORNECIMENTO)

public:
    explicit frmNotaEncomenda2(QWidget *parent = nullptr);
    ~frmNotaEncomenda2() override;

    qlonglong MapaCompID = 0;
    QString FORNECIMENTO;

    // The boxes of ne1 … ne9: works, supply, award value, proposal, dates, payment, remarks,
    // date of the order, person responsible.
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPlainTextEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QPlainTextEdit *Text5 = nullptr;
    QPlainTextEdit *Text6 = nullptr;
    QPlainTextEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    QLineEdit *Text9 = nullptr;
    QLineEdit *Text10 = nullptr; // the supplier
    QLineEdit *Text11 = nullptr; // the supplier's taxpayer number
    std::array<QLabel *, 11> Label{}; // Label[i] names Text(i + 1)
    QLabel *LabelReferencia = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Imprimir = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Modelo = nullptr;
    CommandB *Importar = nullptr;

    // The window's own preview surface, on which the order is printed.
    std::unique_ptr<print::PrintSurface> Doc;

    // Fills the window from the map's row, the budget and the templates; false when the order
    // cannot be shown (the map is gone, or its kind was not chosen).
    bool CarregaNota();
    // Checks the order; when complete, saves it if gravar and prints it if imprimir. True when
    // the order was complete and every step asked for was done.
    bool ValidaNota(bool imprimir, bool gravar);
    // The texts of the boxes Text1 … Text9.
    std::array<QString, 9> Textos() const;
    bool Contrato() const { return m_contrato; }
    bool Fornecimento() const { return m_fornecimento; }

    void Ok_Click();
    void Imprimir_Click();
    void Cancelar_Click() override;
    void Eliminar_Click();
    void Importar_Click();
    void Modelo_Click();

protected:
    void Form_Load() override;

private:
    bool GravaNota();
    void DefineTexto(int item, const QString &texto);
    void MostraTipo();
    NotaEncomenda::DadosEncomenda DadosImpressao() const;

    // The order as this window read it or last stored it: what its save compares with.
    std::optional<NotaEncomenda::NotaMapa> m_nota;
    bool m_fornecimento = true;
    bool m_contrato = false;
    QString m_referencia;
    QString m_textoInicial;
};
