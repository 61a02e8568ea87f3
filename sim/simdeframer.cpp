#include "sim/simdeframer.h"

#include "sim/simwords.h"

void SimDeframer::feed(const QByteArray &bytes)
{
    for (const char ch : bytes) {
        const quint8 b = quint8(ch);
        if (!m_inFrame) {
            if (b == SimWords::FRAME_FLAG)
                startFrame();
            else
                ++m_dropped;
            continue;
        }
        if (m_escape) {
            m_escape = false;
            if (b != SimWords::FRAME_ESCAPE && b != SimWords::FRAME_FLAG) {
                m_wire.append(ch);
                breakFrame(QStringLiteral("escape before 0x%1").arg(b, 2, 16, QLatin1Char('0')));
                continue;
            }
            m_wire.append(ch);
            m_frame.append(ch);
        } else if (b == SimWords::FRAME_ESCAPE) {
            m_wire.append(ch);
            m_escape = true;
            continue;
        } else if (b == SimWords::FRAME_FLAG) {
            breakFrame(QStringLiteral("unescaped 0x7e inside a frame"));
            startFrame();
            continue;
        } else {
            m_wire.append(ch);
            m_frame.append(ch);
        }
        if (m_frame.size() > 4 && m_frame.size() == quint8(m_frame.at(4)) + 7) {
            Received item;
            item.complete = true;
            item.frame = m_frame;
            item.wire = m_wire;
            m_received.append(item);
            m_inFrame = false;
            m_frame.clear();
            m_wire.clear();
        }
    }
}

QList<SimDeframer::Received> SimDeframer::take()
{
    QList<Received> items;
    items.swap(m_received);
    return items;
}

void SimDeframer::reset()
{
    m_received.clear();
    m_frame.clear();
    m_wire.clear();
    m_inFrame = false;
    m_escape = false;
    m_dropped = 0;
}

void SimDeframer::startFrame()
{
    m_inFrame = true;
    m_escape = false;
    m_frame = QByteArray(1, char(SimWords::FRAME_FLAG));
    m_wire = m_frame;
}

void SimDeframer::breakFrame(const QString &problem)
{
    Received item;
    item.frame = m_frame;
    item.wire = m_wire;
    item.problem = problem;
    m_received.append(item);
    m_inFrame = false;
    m_escape = false;
    m_frame.clear();
    m_wire.clear();
}
