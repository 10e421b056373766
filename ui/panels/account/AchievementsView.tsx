import { useState } from 'react';
import { isJsonRecord } from '../../common/jsonShape';
import { formatCentralDate } from './centralDate';
import { ProgressMeter, readBounty, type WeeklyBounty } from './communityParts';

interface Achievement {
  readonly id: string;
  readonly name: string;
  readonly description: string;
  readonly earned: number | null;
  readonly progress?: { readonly current: number; readonly target: number };
  readonly slots: number;
}

type Shown = 'all' | 'progress' | 'earned';

const showChoices: readonly [Shown, string][] = [
  ['all', 'All achievements'],
  ['progress', 'In progress'],
  ['earned', 'Earned'],
];

const numberOf = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

function readAchievements(value: unknown): Achievement[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) => {
    if (!isJsonRecord(entry) || typeof entry.name !== 'string') return [];
    const progress = isJsonRecord(entry.progress)
      ? { current: numberOf(entry.progress.current), target: numberOf(entry.progress.target) }
      : undefined;
    return [
      {
        id: typeof entry.id === 'string' ? entry.id : entry.name,
        name: entry.name,
        description: typeof entry.description === 'string' ? entry.description : '',
        earned: typeof entry.earned === 'number' ? entry.earned : null,
        ...(progress ? { progress } : {}),
        slots: numberOf(entry.slots),
      },
    ];
  });
}

/** The description without the progress sentence the meter already shows. */
const withoutProgress = (text: string) => text.replace(/ Progress \d+\/\d+\.$/, '');

function Bounty({ bounty }: { readonly bounty: WeeklyBounty }) {
  const done = bounty.targets.filter((target) => target.complete).length;
  return (
    <section className="account-card">
      <h3>Weekly bounties</h3>
      <p className="account-hint">Ends {formatCentralDate(bounty.endsAt)} Central</p>
      <ProgressMeter label="Weekly bounties" current={done} total={bounty.targets.length} />
      <ul className="bounty-targets">
        {bounty.targets.map((target) => (
          <li key={target.name}>
            <strong>{target.name}</strong> {target.zone} · Level {target.level}{' '}
            <span className={target.complete ? 'account-good' : undefined}>
              {target.complete ? 'Complete' : 'Open'}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function AchievementsView({ reply }: { readonly reply: Readonly<Record<string, unknown>> }) {
  const [shown, setShown] = useState<Shown>('all');
  const [search, setSearch] = useState('');
  const achievements = readAchievements(reply.achievements);
  const earnedCount = achievements.filter((entry) => entry.earned !== null).length;
  const level30 = Array.isArray(reply.level30) ? reply.level30.length : 0;
  const account = typeof reply.account === 'string' ? reply.account : '';
  const bounty = readBounty(reply.weeklyBounty);
  const hunt = isJsonRecord(reply.zoneHunt) ? reply.zoneHunt : {};
  const remaining = Array.isArray(hunt.remaining)
    ? hunt.remaining.filter((zone) => typeof zone === 'string')
    : [];
  const wanted = search.trim().toLowerCase();
  const listed = achievements.filter(
    (entry) =>
      (shown === 'all' || (shown === 'earned') === (entry.earned !== null)) &&
      `${entry.name}\n${entry.description}`.toLowerCase().includes(wanted),
  );
  return (
    <div className="community-view">
      <div className="account-cards">
        <article className="account-card">
          <h3>Achievements earned</h3>
          <ProgressMeter label="Achievements earned" current={earnedCount} total={achievements.length} />
        </article>
        <article className="account-card">
          <h3>{numberOf(reply.bonusSlots)} bonus vault slots</h3>
          <p className="account-hint">Earned by {account}</p>
        </article>
        <article className="account-card">
          <h3>Classes at level 30</h3>
          <ProgressMeter label="Classes at level 30" current={level30} total={10} />
        </article>
      </div>
      {bounty && <Bounty bounty={bounty} />}
      <section className="account-card">
        <h3>Zone hunt</h3>
        <ProgressMeter label="Zones hunted" current={numberOf(hunt.visited)} total={numberOf(hunt.total)} />
        {remaining.length > 0 ? (
          <details>
            <summary>Zones remaining ({remaining.length})</summary>
            <ul>
              {remaining.map((zone) => (
                <li key={zone}>{zone}</li>
              ))}
            </ul>
          </details>
        ) : (
          <p className="account-hint">All tracked zones are complete.</p>
        )}
      </section>
      <div className="account-filters">
        <label>
          Show{' '}
          <select value={shown} onChange={(event) => setShown(event.target.value as Shown)}>
            {showChoices.map(([id, label]) => (
              <option key={id} value={id}>
                {label}
              </option>
            ))}
          </select>
        </label>
        <input
          type="search"
          aria-label="Search achievements"
          placeholder="Search achievements"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
      </div>
      {listed.length === 0 && <p className="account-hint">No achievements match this view.</p>}
      <div className="account-cards">
        {listed.map((entry) => (
          <article key={entry.id} className="account-card achievement">
            <h4>
              {entry.name} {entry.earned !== null && <span className="account-badge">Earned</span>}
            </h4>
            <p>{entry.progress ? withoutProgress(entry.description) : entry.description}</p>
            {entry.progress && (
              <ProgressMeter
                label={entry.name}
                current={entry.progress.current}
                total={entry.progress.target}
              />
            )}
            <p className="account-hint">
              +{entry.slots} vault {entry.slots === 1 ? 'slot' : 'slots'}
              {entry.earned !== null && ` · ${formatCentralDate(entry.earned)}`}
            </p>
          </article>
        ))}
      </div>
    </div>
  );
}
