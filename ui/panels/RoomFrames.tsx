/**
 * The Room dock: who else is in the master's room, target first, with their health, marks and shields. It
 * follows the master's data only: another character's vitals or hits do not redraw it.
 */
import { useMemo } from 'react';
import { EnemyInsight } from './EnemyInsight';
import { markText } from '../character/mageFacts';
import { panelGame, runClickRule } from './panelCommands';
import { roomOccupants, type Occupant } from './roomOccupants';
import type { SidePanelProps } from './SidePanel';
import { UnitBar } from './UnitBar';
import { useSessionData } from '../character/viewHooks';

export function RoomFrames({ sessions, masterId, focusId, settings }: SidePanelProps) {
  const { master, game } = panelGame(sessions, masterId);
  const data = useSessionData(master);
  const occupants = useMemo(() => roomOccupants(data.mobs, settings), [data.mobs, settings]);
  const roomName = typeof data.room?.name === 'string' ? data.room.name : '';
  const connected = data.state === 'connected';

  const renderOccupant = (occupant: Occupant, index: number) => {
    const ownMark = occupant.marks.find((mark) => mark.mine);
    return (
      <div
        key={`${occupant.target}-${index}`}
        className={`unit enemy ${occupant.kind}${ownMark ? ` mage-${ownMark.school}` : ''}`}
        title={`Target word: ${occupant.target}${occupant.shield === undefined ? '' : ` · shield ${occupant.shield}%`}`}
        onMouseDown={(event) =>
          void runClickRule('enemy', event, occupant.target, { settings, game, focusId, masterId })
        }
        onContextMenu={(event) => event.preventDefault()}
      >
        <div className="unit-name">
          {occupant.name}
          {occupant.level !== undefined && <span className="level"> Lv {occupant.level}</span>}
          {occupant.effects.length > 0 && (
            <span className="effects">{` · ${occupant.effects.join(', ')}`}</span>
          )}
          {occupant.marks.map((mark) => {
            const { text, title } = markText(mark);
            return (
              <span
                key={`${mark.school}-${mark.mine}`}
                className={`mark school-${mark.school}`}
                title={title}
              >
                {` · ${text}`}
              </span>
            );
          })}
        </div>
        <div className="unit-line">
          {occupant.kind === 'player'
            ? 'player'
            : occupant.fighting !== ''
              ? `fighting ${occupant.fighting}`
              : ''}
        </div>
        <div className="unit-hp">{occupant.health}</div>
        <UnitBar percent={occupant.percent} className="hp" />
        {occupant.insight && <EnemyInsight insight={occupant.insight} connected={connected} />}
        {occupant.shield !== undefined && (
          <UnitBar percent={occupant.shield} className="shield" title={`Shield ${occupant.shield}%`} />
        )}
      </div>
    );
  };

  return (
    <>
      <p className="room-title">
        In the room <span className="room-name">{roomName}</span>
      </p>
      {occupants.length === 0 ? (
        <p className="dock-empty">Nobody else here.</p>
      ) : (
        occupants.map(renderOccupant)
      )}
    </>
  );
}
