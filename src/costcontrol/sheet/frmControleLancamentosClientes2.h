#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/data/CorrecoesClientes.h"

#include <array>
#include <optional>
#include <vector>

class CommandB;
class QLabel;
class QLineEdit;

// One client correction entry: a new one, or the stored one of ID Id when Editar is set (its
// amount at full precision, its date as stored). "OK" checks every box, naming the one at fault
// and keeping what was typed, then writes the entry (a change writes only the fields changed)
// and closes; "Cancelar" and the close box write nothing. Shown modally by the list.
class frmControleLancamentosClientes2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Editar MEMBER Editar)
    Q_PROPERTY(qlonglong Id MEMBER Id)

public:
    explicit frmControleLancamentosClientes2(QWidget *parent = nullptr);

    bool Editar = false;
    qlonglong Id = 0;

    QLineEdit *Text1 = nullptr; // "Cliente:"
    QLineEdit *Text2 = nullptr; // "Obra:"
    QLineEdit *Text3 = nullptr; // "Descrição:"
    QLineEdit *Text4 = nullptr; // "valor:"
    QLineEdit *Text5 = nullptr; // "data:"
    std::array<QLabel *, 5> Label{};
    CommandB *Command1 = nullptr; // "OK"
    CommandB *Command2 = nullptr; // "Cancelar"

    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Form_Load();
    // The boxes' texts as fields: nothing, after telling the user which box is at fault.
    std::optional<CorrecoesClientes::Campos> LeCaixas();
    bool Grava(const CorrecoesClientes::Campos &campos);
    std::array<QLineEdit *, 5> Caixas() const { return {Text1, Text2, Text3, Text4, Text5}; }
    // A box's label without its colon, as the messages name it.
    QString NomeCaixa(int caixa) const;
    std::vector<MensagemGravacao::Campo> CamposMostrados() const;

    bool m_carregada = false;
    // The boxes' texts as loaded: a change writes only the boxes whose text differs.
    std::array<QString, 5> m_carregados;
    std::optional<CorrecoesClientes::Lancamento> m_lido; // the entry as read, which a save compares with
};
