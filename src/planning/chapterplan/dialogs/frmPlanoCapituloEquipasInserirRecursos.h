#pragma once

// The planning-resource picker of the price database's catalogue, a modal dialog: the labour or
// the equipment resources, one type at a time; a press on a description picks or unpicks it, and
// Aceitar hands the picks back in the order made (Cancelar, Esc and the close box hand back
// none). The list itself is kept here too: a description, unit or price typed in place (each the
// edited field alone, by the resource's ID), a resource no team uses deleted, a new one created.
// Those writes need the administrator mode; without it their commands are off and say why.

#include "common/grid/JanelaGrelha.h"
#include "planning/schedule/RegistoEquipas.h"

#include <QList>
#include <QStringList>

class CommandB;
class QRadioButton;

class frmPlanoCapituloEquipasInserirRecursos final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QList<qlonglong> registos MEMBER registos)
    Q_PROPERTY(QStringList TipoSeleccionado MEMBER TipoSeleccionado)
    Q_PROPERTY(QStringList NomeSeleccionado MEMBER NomeSeleccionado)
    Q_PROPERTY(QStringList UnidadeSeleccionada MEMBER UnidadeSeleccionada)
    Q_PROPERTY(QStringList PrecoSeleccionado MEMBER PrecoSeleccionado)

public:
    enum Coluna { ColId = 0, ColNome = 2, ColUnidade = 3, ColPreco = 4, ColTipo = 6, NumColunas = 7 };

    explicit frmPlanoCapituloEquipasInserirRecursos(QWidget *parent = nullptr);

    QList<qlonglong> registos;
    QStringList TipoSeleccionado, NomeSeleccionado, UnidadeSeleccionada, PrecoSeleccionado;

    QRadioButton *Option1 = nullptr; // labour
    QRadioButton *Option4 = nullptr; // equipment
    CommandB *Eliminar = nullptr, *Inserir = nullptr, *Cancelar = nullptr, *Ok = nullptr;

    void Form_Load();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    // Lists the resources of type 1 (labour) or 4 (equipment); the picks stay.
    void Option_Click(int tipo);
    void Ok_Click();
    void Cancelar_Click();
    void Eliminar_Click();
    void Inserir_Click();
    int TipoActual() const { return m_tipo; }
    // A press on a data row's description picks or unpicks it.
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    using JanelaGrelha::MSFG_KeyDown;
    using JanelaGrelha::TXT_LostFocus;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;

private:
    void CarregaRecursos();
    void MostraTituloTipo();
    void PintaEscolha(int linha, bool escolhida);

    std::vector<planning::RecursoBase> m_recursos;
    int m_tipo = 1;
    bool m_carregado = false;
    bool m_aceite = false;
};
