#pragma once

#include "suppliers/consultations/JanelaConsultas.h"

class QCalendarWidget;

// The price consultations of one comparison map of the open budget: one line per supplier asked,
// in stored order; a request adds its suppliers after the last line holding one. A calendar
// helps with the two dates. Opened modally by the comparison-map register, a new one per map,
// with the map's ID (Especialidade) and name (EspecialidadeNome).
class frmControleConsultasObra final : public JanelaConsultas
{
    Q_OBJECT
    Q_PROPERTY(qint64 Especialidade MEMBER Especialidade)
    Q_PROPERTY(QString EspecialidadeNome MEMBER EspecialidadeNome)

public:
    explicit frmControleConsultasObra(QWidget *parent = nullptr);

    qint64 Especialidade = 0;
    QString EspecialidadeNome;

    QCalendarWidget *Calendar1 = nullptr;

    // A blank line of the map at the end.
    void Inserir_Click() override;
    void Calendar1_Click(const QDate &data);

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_EnterCell() override;
    RegistoConsultas::Colocacao ColocaPedido(const PedidoCotacao::ResultadoConsulta &resultado) const override;
};
