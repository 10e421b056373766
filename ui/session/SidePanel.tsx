/**
 * The side panel: party frames with vitals and buff chips, the room's occupants and the meters. Clicks on
 * frames and chips send commands from the right character: click rules, buff clicks and, for a missing buff,
 * the character that can cast it.
 */
import './panels.css';
import type { MouseEvent as ReactMouseEvent } from 'react';
import {
  actionCommands,
  buffClickAction,
  classKey,
  matchRule,
  type CastAction,
  type FrameClick,
} from './buffCasting';
import { sendCommandList } from './commandQueue';
import type { CombatMeters } from './combatMeters';
import type { FramesSettings, MouseButtonName } from './framesSettings';
import { BardSongs } from './BardSongs';
import { GuardianBadge, SpiritBadge } from './CompanionBadges';
import { EnemyInsight } from './EnemyInsight';
import { GoldSummary } from './GoldSummary';
import { KiMeter } from './KiMeter';
import { markText, type MageFacts } from './mageFacts';
import type { GoldTracker } from './goldTracker';
import { MetersPanel } from './MetersPanel';
import { pickActor, type PartyActor } from './party';
import { buffChips, HIGH_LEVEL, partyRows, type BuffChip, type PartyRow } from './partyRows';
import { roomOccupants, type Occupant } from './roomOccupants';
import { useWholeSecond } from './secondClock';
import { statusName, type SessionData } from './sessionData';
import { useSessionsData } from './viewHooks';

/** A character window's session as the panel uses it. */
export interface PanelSession {
  readonly id: string;
  /** Which game it plays on; the panel shows the master's game only. */
  readonly target: string;
  readonly separator: string;
  readonly data: SessionData;
  onData(listener: () => void): () => void;
  send(text: string): void;
}

export interface SidePanelProps {
  readonly sessions: readonly PanelSession[];
  readonly masterId: string | null;
  readonly focusId: string | null;
  readonly settings: FramesSettings;
  readonly meters?: CombatMeters;
  /** Shown under the meters for the master's account. */
  readonly gold?: GoldTracker;
  readonly onFocusCharacter: (id: string) => void;
}

const buttonNames: readonly MouseButtonName[] = ['left', 'middle', 'right'];

const guardianClasses = new Set(['paladin', 'antipaladin']);

const frameClick = (event: ReactMouseEvent): FrameClick => ({
  button: event.button,
  shift: event.shiftKey,
  ctrl: event.ctrlKey || event.metaKey,
  alt: event.altKey,
});

const percentOf = (value: number, maximum: number) =>
  maximum > 0 ? Math.max(0, Math.min(100, (100 * value) / maximum)) : 0;

function Bar({ percent, className, title }: { percent: number; className: string; title?: string }) {
  return (
    <div className={`unit-bar ${className}`} title={title}>
      <div className="fill" style={{ width: `${percent}%` }} />
    </div>
  );
}

/** A mage's attunement (in its school's colour while it holds), wand and channelling on its frame. */
function MageLine({ mage }: { readonly mage: MageFacts }) {
  return (
    <>
      {mage.attunement !== '' && (
        <span
          className={mage.active ? `school-${mage.attunement}` : undefined}
        >{` · ${mage.attunement}`}</span>
      )}
      {mage.wand && ' · Wand'}
      {mage.channelRounds > 0 && ` · Channel ${mage.channelRounds}`}
    </>
  );
}

/** The side panel's sections that draw the party and the fight. */
export type PanelSection = 'party' | 'room' | 'meters';

const sectionLabels: Readonly<Record<PanelSection, string>> = {
  party: 'Party',
  room: 'Room',
  meters: 'Meters',
};

/**
 * Every section in one column, framed as the main window's side dock frames them: for the frames pop-out and
 * wherever the dock is not at hand.
 */
export function SidePanel(props: SidePanelProps) {
  const sections: PanelSection[] = props.meters ? ['party', 'room', 'meters'] : ['party', 'room'];
  return (
    <div className="panel-sections">
      {sections.map((section) => (
        <section key={section} className={`dock dock-${section}`} aria-label={sectionLabels[section]}>
          <h2 className="dock-title">{sectionLabels[section]}</h2>
          <div className="dock-body">
            <SidePanelSection {...props} section={section} />
          </div>
        </section>
      ))}
    </div>
  );
}

/** The contents of one section of the side panel. */
export function SidePanelSection({
  section,
  sessions,
  masterId,
  focusId,
  settings,
  meters,
  gold,
  onFocusCharacter,
}: SidePanelProps & { readonly section: PanelSection }) {
  useSessionsData(sessions);
  const now = useWholeSecond();
  const master = sessions.find((session) => session.id === masterId) ?? sessions[0];
  const game = sessions.filter((session) => session.target === master?.target);
  const actors: PartyActor[] = game.flatMap((session) => {
    const name = statusName(session.data);
    const className = session.data.status?.class;
    return name === undefined
      ? []
      : [{ id: session.id, name, className: typeof className === 'string' ? className : '' }];
  });

  const run = (sessionId: string | undefined, command: string, target: string) => {
    const session = game.find((candidate) => candidate.id === sessionId);
    if (session === undefined) return;
    sendCommandList(actionCommands(command, target, session.separator), (line) => session.send(line));
  };

  /** A click rule of the area for this press, run from its actor; true when one ran. */
  const runRule = (area: 'party' | 'enemy', event: ReactMouseEvent, target: string) => {
    const rule = matchRule(settings.rules, area, frameClick(event));
    if (rule === undefined) return false;
    event.preventDefault();
    run(pickActor(rule.actor, actors, focusId, masterId)?.id, rule.command, target);
    return true;
  };

  const rows = partyRows(game, master?.id, settings.showCompanions, settings.showGroupPets);
  const occupants = master === undefined ? [] : roomOccupants(master.data.mobs, settings);
  const roomName = typeof master?.data.room?.name === 'string' ? master.data.room.name : '';
  const account = typeof master?.data.status?.account === 'string' ? master.data.status.account : '';

  const chipActions = (row: PartyRow, chip: BuffChip) =>
    buttonNames.map((button) =>
      buffClickAction(settings, chip.buff, row, game, actors, focusId, masterId, button),
    );

  const chipTitle = (row: PartyRow, chip: BuffChip, actions: readonly (CastAction | undefined)[]) => {
    const state = !chip.on
      ? 'missing'
      : chip.label !== ''
        ? `${chip.label} remaining`
        : chip.soon
          ? 'one minute or less remaining'
          : 'active';
    const hints = actions.flatMap((action, index) => {
      if (action === undefined) return [];
      const command = action.command.replaceAll('%t', () => row.name);
      const who = action.actorName === undefined ? '' : `${action.actorName} uses `;
      return [`${buttonNames[index]}-click: ${who}${command}`];
    });
    return [`${chip.buff}: ${state}`, ...hints].join(' · ');
  };

  const renderChip = (row: PartyRow, chip: BuffChip) => {
    const actions = chipActions(row, chip);
    const classes = ['buff-chip', chip.on && 'on', chip.soon && 'soon', actions.some(Boolean) && 'cast']
      .filter(Boolean)
      .join(' ');
    const press = (event: ReactMouseEvent) => {
      const action = actions[event.button];
      event.stopPropagation();
      if (action === undefined) return;
      event.preventDefault();
      run(action.sessionId, action.command, row.name);
    };
    const content = (
      <>
        {chip.buff}
        {chip.label !== '' && <span className="timer">{chip.label}</span>}
      </>
    );
    return actions[0] !== undefined ? (
      <button
        key={chip.buff}
        type="button"
        className={classes}
        title={chipTitle(row, chip, actions)}
        aria-label={`${chip.on ? 'Refresh' : 'Cast'} ${chip.buff} on ${row.name}`}
        onMouseDown={press}
      >
        {content}
      </button>
    ) : (
      <span key={chip.buff} className={classes} title={chipTitle(row, chip, actions)} onMouseDown={press}>
        {content}
      </span>
    );
  };

  /** Sends from the member's own window; undefined for characters the player does not play. */
  const ownSend = (row: PartyRow) =>
    row.sessionId === undefined ? undefined : (command: string) => run(row.sessionId, command, row.name);

  /** Someone in the member's own room is fighting it. */
  const beset = (row: PartyRow) => {
    const own = game.find((session) => session.id === row.sessionId);
    return (own?.data.mobs ?? []).some(
      (mob) => typeof mob.fighting === 'string' && mob.fighting.toLowerCase() === row.name.toLowerCase(),
    );
  };

  const renderMember = (row: PartyRow) => {
    const hp = percentOf(row.hp, row.maxhp);
    const ninja = row.className.toLowerCase() === 'ninja';
    const role = row.tank ? 'Tank · ' : row.leader ? 'Leader · ' : '';
    const classes = ['unit', !row.present && 'away', hp < 35 && 'low'].filter(Boolean).join(' ');
    return (
      <div
        key={row.name}
        className={classes}
        title={`${row.name}: ${row.hp}/${row.maxhp} hp`}
        onMouseDown={(event) => {
          if (runRule('party', event, row.name)) return;
          if (event.button === 0 && row.sessionId !== undefined) onFocusCharacter(row.sessionId);
        }}
        onContextMenu={(event) => event.preventDefault()}
      >
        <div className="unit-name">
          {row.name} <span className="level">Lv {row.level}</span>
        </div>
        <div className="unit-line">
          {`${role}${row.className}`}
          {row.monk && row.monk.discipline !== '' && ` · ${row.monk.discipline}`}
          {row.mage && <MageLine mage={row.mage} />}
          {row.present ? '' : ' · elsewhere'}
        </div>
        <div className="unit-hp">{Math.round(hp)}%</div>
        <Bar percent={hp} className="hp" />
        {row.maxmana > 0 && (
          <Bar
            percent={percentOf(row.mana, row.maxmana)}
            className="mana"
            title={`${ninja ? 'Shadow points' : 'Mana'} ${row.mana}/${row.maxmana}`}
          />
        )}
        {row.monk && row.monk.max > 0 && <KiMeter monk={row.monk} layout="frame" />}
        <div className="buff-chips">
          {buffChips(row, settings.buffs, settings.buffShow, now).map((chip) => renderChip(row, chip))}
        </div>
        {settings.showGuardians && row.level < HIGH_LEVEL && guardianClasses.has(classKey(row.className)) && (
          <GuardianBadge
            paladin={classKey(row.className) === 'paladin'}
            summoned={row.guardian === true}
            send={ownSend(row)}
          />
        )}
        {settings.showGuardians && classKey(row.className) === 'druid' && row.spirit !== undefined && (
          <SpiritBadge companion={row.spirit} beset={beset(row)} send={ownSend(row)} />
        )}
        {row.songs.length > 0 && (
          <BardSongs
            bard={row.name}
            songs={row.songs}
            send={(command) => run(row.sessionId, command, row.name)}
          />
        )}
      </div>
    );
  };

  const renderOccupant = (occupant: Occupant, index: number) => {
    const ownMark = occupant.marks.find((mark) => mark.mine);
    return (
      <div
        key={`${occupant.target}-${index}`}
        className={`unit enemy ${occupant.kind}${ownMark ? ` mage-${ownMark.school}` : ''}`}
        title={`Target word: ${occupant.target}${occupant.shield === undefined ? '' : ` · shield ${occupant.shield}%`}`}
        onMouseDown={(event) => void runRule('enemy', event, occupant.target)}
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
        <Bar percent={occupant.percent} className="hp" />
        {occupant.insight && (
          <EnemyInsight insight={occupant.insight} connected={master?.data.state === 'connected'} />
        )}
        {occupant.shield !== undefined && (
          <Bar percent={occupant.shield} className="shield" title={`Shield ${occupant.shield}%`} />
        )}
      </div>
    );
  };

  if (section === 'party')
    return rows.length === 0 ? (
      <p className="dock-empty">Log a character in to see it here.</p>
    ) : (
      <>{rows.map(renderMember)}</>
    );
  if (section === 'room')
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
  return meters ? (
    <>
      <MetersPanel meters={meters} />
      {gold && account !== '' && <GoldSummary gold={gold} account={account} />}
    </>
  ) : null;
}
