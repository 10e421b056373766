/**
 * The Party dock: one frame per group member with vitals, class facts and buff chips. A chip's buttons cast
 * from the player's buff clicks or from the character that can give the missing buff.
 */
import type { MouseEvent as ReactMouseEvent } from 'react';
import { BardSongs } from './BardSongs';
import { buffClickAction, classKey, type CastAction } from '../character/buffCasting';
import { GuardianBadge, SpiritBadge } from './CompanionBadges';
import type { MouseButtonName } from '../character/framesSettings';
import { KiMeter } from '../character/KiMeter';
import type { MageFacts } from '../character/mageFacts';
import { panelActors, runClickRule, runFrom, usePanelGame } from './panelCommands';
import { buffChips, HIGH_LEVEL, partyRows, type BuffChip, type PartyRow } from './partyRows';
import { useWholeSecond } from './secondClock';
import type { SidePanelProps } from './SidePanel';
import { percentOf, UnitBar } from './UnitBar';
import { useSessionsFacts } from '../character/viewHooks';
import type { SessionData } from '../session/sessionData';

const buttonNames: readonly MouseButtonName[] = ['left', 'middle', 'right'];

const guardianClasses = new Set(['paladin', 'antipaladin']);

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

/**
 * What the frames draw from each character's data. The room's occupants count only for a druid, whose
 * spirit is rekindled when something fights it: a fresh list of occupants redraws nobody else's frames.
 */
const partyFacts = (data: SessionData): readonly unknown[] => [
  data.state,
  data.status,
  data.vitals,
  data.group,
  data.affects,
  data.room,
  classKey(data.status?.class) === 'druid' ? data.mobs : undefined,
];

const counting = (row: PartyRow) => row.timers.some((timer) => timer.expiresAtMs !== undefined);

export function PartyFrames({ sessions, masterId, focusId, settings, onFocusCharacter }: SidePanelProps) {
  const { master, game } = usePanelGame(sessions, masterId);
  useSessionsFacts(game, partyFacts);
  const actors = panelActors(game);
  const run = (sessionId: string | undefined, command: string, target: string) =>
    runFrom(game, sessionId, command, target);
  const rows = partyRows(game, master?.id, settings.showCompanions, settings.showGroupPets);
  // Only an affect with an end time counts down on a chip.
  const now = useWholeSecond(rows.some(counting));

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
          if (runClickRule('party', event, row.name, { settings, game, focusId, masterId })) return;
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
        <UnitBar percent={hp} className="hp" />
        {row.maxmana > 0 && (
          <UnitBar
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

  return rows.length === 0 ? (
    <p className="dock-empty">Log a character in to see it here.</p>
  ) : (
    <>{rows.map(renderMember)}</>
  );
}
