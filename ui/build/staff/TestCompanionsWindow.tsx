import { useEffect, useState } from 'react';
import { NumberInput } from '../../components/NumberInput';
import { useSessionsFacts } from '../../character/viewHooks';
import { ToolWindow } from '../../components/ToolWindow';
import type { BuilderSession } from '../../session/builder/builderSession';
import { TESTBOT_NEEDS_IMPLEMENTOR } from '../../session/builder/staffRequests';
import { statusName, type SessionData } from '../../session/sessionData';
import {
  chooseImplementor,
  CompanionsPoller,
  implementorSessions,
  type CompanionsSnapshot,
} from './companionsPoller';
import {
  canSummon,
  COMPANION_HINT,
  companionCount,
  companionRoles,
  companionTitle,
  companionVitals,
  mortalLabel,
  NO_MORTALS_HERE,
  summonAction,
  type CompanionRole,
  type TestCompanion,
} from './testCompanions';
import { useOwnedStore } from './useOwnedStore';
import './staff.css';

export interface TestCompanionsWindowProps {
  /** Every character window's session; the window acts through those of connected implementors. */
  readonly sessions: readonly BuilderSession[];
  /** The implementor to start on, when it is one. */
  readonly startId?: string;
  readonly onClose: () => void;
}

const idle: CompanionsSnapshot = { sessionId: null, state: null, error: '', message: '', busy: false };
const newPoller = () => new CompanionsPoller();

/** What the window shows of each session: whether it is a connected implementor, and its name. */
const implementorFacts = (data: SessionData): readonly unknown[] => [
  data.state,
  data.status?.level,
  statusName(data),
];

interface SummonFormProps {
  readonly poller: CompanionsPoller | null;
  readonly snapshot: CompanionsSnapshot;
}

function SummonForm({ poller, snapshot }: SummonFormProps) {
  const [role, setRole] = useState<CompanionRole>('ninja');
  const [level, setLevel] = useState(30);
  const [chosenLeader, setLeader] = useState('');
  const [name, setName] = useState('');
  const mortals = snapshot.state?.mortals ?? [];
  const leader = mortals.find((mortal) => mortal.name === chosenLeader)?.name ?? mortals[0]?.name ?? '';
  const enabled = canSummon({ busy: snapshot.busy, state: snapshot.state, leader, level });
  const summon = async () => {
    if (!enabled || !poller) return;
    if (await poller.act(summonAction(role, level, leader, name))) setName('');
  };
  return (
    <form
      className="staff-form"
      onSubmit={(event) => {
        event.preventDefault();
        void summon();
      }}
    >
      <label>
        Class{' '}
        <select value={role} onChange={(event) => setRole(event.target.value as CompanionRole)}>
          {companionRoles.map((each) => (
            <option key={each.role} value={each.role}>
              {each.label}
            </option>
          ))}
        </select>
      </label>
      <label>
        Level{' '}
        <NumberInput
          className="staff-level"
          min={1}
          max={30}
          step={1}
          value={level}
          onValueChange={setLevel}
        />
      </label>
      <label>
        Mortal to follow{' '}
        <select
          value={leader}
          disabled={mortals.length === 0}
          onChange={(event) => setLeader(event.target.value)}
        >
          {mortals.length === 0 && <option value="">No mortals here</option>}
          {mortals.map((mortal) => (
            <option key={mortal.name} value={mortal.name}>
              {mortalLabel(mortal)}
            </option>
          ))}
        </select>
      </label>
      <label>
        Name (optional){' '}
        <input
          type="text"
          value={name}
          maxLength={16}
          pattern="[A-Za-z]{2,16}"
          placeholder="Ninjatron"
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => setName(event.target.value)}
        />
      </label>
      <button type="submit" className="primary" disabled={!enabled}>
        Summon
      </button>
    </form>
  );
}

interface CompanionRowProps {
  readonly bot: TestCompanion;
  readonly busy: boolean;
  readonly act: (action: 'pause' | 'resume' | 'dismiss', name: string) => void;
}

function CompanionRow({ bot, busy, act }: CompanionRowProps) {
  return (
    <li className="companion" aria-label={bot.name}>
      <div className="companion-head">
        <strong>{companionTitle(bot)}</strong>
        <span className="staff-quiet">Following {bot.leader}</span>
        <span className="staff-grow" />
        <button type="button" disabled={busy} onClick={() => act(bot.paused ? 'resume' : 'pause', bot.name)}>
          {bot.paused ? 'Resume' : 'Pause'}
        </button>
        <button type="button" disabled={busy} onClick={() => act('dismiss', bot.name)}>
          Dismiss
        </button>
      </div>
      <p className="companion-vitals">{companionVitals(bot)}</p>
      {bot.lastReply !== '' && <p className="staff-quiet">{bot.lastReply}</p>}
    </li>
  );
}

/**
 * The implementor's test companions: bots summoned beside a mortal party that follow it and fight by the
 * players' rules. The window reads them from the chosen implementor at once and every 4 s, and pauses,
 * resumes and dismisses them one action at a time.
 */
export function TestCompanionsWindow({ sessions, startId, onClose }: TestCompanionsWindowProps) {
  useSessionsFacts(sessions, implementorFacts);
  const [requestedId, setRequestedId] = useState(startId);
  const [poller, snapshot] = useOwnedStore(null, newPoller, idle);
  const eligible = implementorSessions(sessions);
  const chosen = chooseImplementor(sessions, requestedId);
  const pollState = chosen ? `${chosen.data.state}|${String(chosen.data.status?.level)}` : '';
  useEffect(() => poller?.select(chosen), [poller, chosen, pollState]);
  const act = (action: 'pause' | 'resume' | 'dismiss', name: string) => void poller?.act({ action, name });
  const state = snapshot.state;
  const bots = state?.bots ?? [];
  const busy = snapshot.busy;

  return (
    <ToolWindow id="test-companions">
      <section className="modal staff-window test-companions" role="dialog" aria-label="Test companions">
        <header className="modal-head">
          <h2>Test companions · IMP</h2>
          <span className="staff-grow" />
          <button type="button" onClick={onClose}>
            Close
          </button>
        </header>
        <div className="modal-body">
          {chosen === undefined ? (
            <p>{TESTBOT_NEEDS_IMPLEMENTOR}</p>
          ) : (
            <>
              <div className="staff-form">
                <label>
                  Implementor{' '}
                  <select value={chosen.id} onChange={(event) => setRequestedId(event.target.value)}>
                    {eligible.map((session) => (
                      <option key={session.id} value={session.id}>
                        {statusName(session.data) ?? session.id}
                      </option>
                    ))}
                  </select>
                </label>
                <button type="button" onClick={() => poller?.refresh()}>
                  Refresh
                </button>
              </div>
              <p className="staff-quiet">{COMPANION_HINT}</p>
              <SummonForm poller={poller} snapshot={snapshot} />
              {state !== null && state.mortals.length === 0 && (
                <p className="staff-warn">{NO_MORTALS_HERE}</p>
              )}
              <div className="staff-form">
                {(
                  [
                    ['pause', 'Pause all'],
                    ['resume', 'Resume all'],
                    ['dismiss', 'Dismiss all'],
                  ] as const
                ).map(([action, label]) => (
                  <button
                    key={action}
                    type="button"
                    disabled={bots.length === 0 || busy}
                    onClick={() => act(action, 'all')}
                  >
                    {label}
                  </button>
                ))}
              </div>
              <p role="status" className="staff-quiet">
                {snapshot.message}
              </p>
              {snapshot.error !== '' && (
                <p role="alert" className="staff-error">
                  {snapshot.error}
                </p>
              )}
              {state !== null && (
                <section className="staff-section" aria-label="Companions">
                  <h3>{companionCount(state)}</h3>
                  <ul className="companion-list">
                    {bots.map((bot) => (
                      <CompanionRow key={bot.name} bot={bot} busy={busy} act={act} />
                    ))}
                  </ul>
                </section>
              )}
            </>
          )}
        </div>
      </section>
    </ToolWindow>
  );
}
