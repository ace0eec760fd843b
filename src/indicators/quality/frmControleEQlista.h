#pragma once

#include "indicators/data/ListaEquipamentos.h"
#include "indicators/quality/JanelaIndicadores.h"

#include <QDate>

#include <vector>

class QCalendarWidget;

// The vehicles and equipment of one month: typed in place, the manufacture date picked on a
// calendar, rows inserted, deleted, and copied from the month before. The opener sets data (the
// month label) before load(); a label that names no month opens nothing.
class frmControleEQlista final : public JanelaIndicadores
{
    Q_OBJECT
    Q_PROPERTY(QString data READ data WRITE setData)

public:
    explicit frmControleEQlista(QWidget *parent = nullptr);

    QString data() const { return m_data; }
    void setData(const QString &data) { m_data = data; }

    CommandB *Inserir = nullptr;
    CommandB *Copiar = nullptr; // "Copiar do mês anterior"
    CommandB *Eliminar = nullptr;
    QCalendarWidget *Calendar1 = nullptr;

    // Loads the month; false when data names no month.
    Q_INVOKABLE bool load();
    Q_INVOKABLE void Procurar();

    void Inserir_Click();
    void Copiar_Click();
    void Eliminar_Click();
    // A date picked on the calendar goes into the manufacture date of the edited row.
    void Calendar1_Click(const QDate &dia);

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    void MSFG_DblClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    QString m_data;
    std::optional<QDate> m_mes;
    std::vector<ListaEquipamentos::Linha> m_linhas; // the rows as loaded, by grid row
    bool m_carregada = false;
    int m_linhaCalendario = 0;
};
