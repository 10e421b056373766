/**
 * The implementors' two-person review of every boss encounter. Each boss has a fight review, one item review
 * per named Mythic item it drops and one drop review per such reward. The reviews read the world's saved
 * prototypes each time: a gameplay change gives the review a new version and reopens its approvals. With the
 * workflow on, Tavrin first sets every boss's group size and prepares gear and drops, Oskel prepares the
 * fights whose size is saved, and each hands finished work to the other with Ready.
 */
import { createHash } from 'node:crypto';
import { bossStatsPresets, mobAffects, mobFlags, positions } from './builder-catalogue';
import { effectiveChance } from './prototype-records';
import {
  archetypeOf,
  itemDisplay,
  itemState,
  matchesSuggestion,
  suggestedState,
  usableClasses,
  type ItemState,
} from './review-gear';
import type { World } from './world';
import type { ItemDef, MobDef, MythicDropDef } from './world-types';
import type { ZoneForgeRule } from './zone-settings';
import type { JsonObject, JsonValue } from '../json';

export const REVIEWERS = ['Tavrin', 'Oskel'] as const;
export type Reviewer = (typeof REVIEWERS)[number];

export const NOT_REVIEWER = 'Connect an implementor from Tavrin’s or Oskel’s account.';
export const REVIEW_MOVED =
  'This review changed since it was shown. The desk now shows its saved version; check it again.';
export const NO_SUCH_REVIEW = 'There is no review with that key.';
export const PROPOSAL_STALE =
  'The item changed after this suggestion was made. Compare it on the desk and edit the current values instead.';
export const NOTE_NEEDED = 'Write a note of at most 4000 characters.';
const NOTE_MAX = 4000;
const HISTORY_PAGE = 20;

export const isReviewer = (account: string): account is Reviewer =>
  (REVIEWERS as readonly string[]).includes(account);
const otherOf = (me: Reviewer): Reviewer => (me === 'Oskel' ? 'Tavrin' : 'Oskel');

type Kind = 'fight' | 'item' | 'drop';
type FlowState = 'todo' | 'review' | 'blocked';

/** A review as the world's saved prototypes make it now. */
interface LiveReview {
  key: string;
  kind: Kind;
  vnum: number;
  name: string;
  boss: MobDef;
  content: JsonObject;
  fingerprint: string;
}

/** What the desk remembers of a review between requests. */
interface ReviewRecord {
  version: number;
  fingerprint: string;
  approved: Partial<Record<Reviewer, { at: number }>>;
  changed: boolean;
  needsWork: string;
  ready: { at: number } | null;
  /** The last content seen, kept for the archive once the review's source is gone. */
  last: { kind: Kind; vnum: number; name: string; content: JsonObject };
}

interface ReviewEventRecord {
  id: number;
  key: string;
  kind: string;
  actor: Reviewer;
  character: string;
  at: number;
  data: JsonObject;
  assignee?: Reviewer;
  resolved?: boolean;
}

/** A suggestion as Oskel's pass made it: the item's state and revision then, and what it would become. */
interface ProposalRecord {
  id: string;
  itemVnum: number;
  state: 'pending' | 'ignored';
  objectRevision: number;
  sourceFingerprint: string;
  before: ItemState;
  after: ItemState;
  profile: JsonObject;
  summary: string;
  createdAt: number;
}

export interface ReviewActor {
  reviewer: Reviewer;
  character: string;
}

/** Which review a change is about, and the saved state the asker saw. */
export interface ShownReview {
  key: string;
  version: unknown;
  fingerprint: unknown;
}

const now = (): number => Math.floor(Date.now() / 1000);
const fingerprintOf = (content: JsonValue): string =>
  createHash('sha256').update(JSON.stringify(content)).digest('hex').slice(0, 16);

const fightContent = (mob: MobDef): JsonObject => ({
  level: mob.level,
  hitDice: mob.hitDice,
  damageDice: mob.damageDice,
  armor: mob.armor,
  hitroll: mob.hitroll,
  gold: mob.gold,
  exp: mob.exp,
  bossSize: mob.bossSize ?? null,
  specs: (mob.specs ?? []) as JsonValue,
});

const dice = ([count, size, bonus]: [number, number, number]): JsonObject => ({ count, size, bonus });

/** The fight as the desk shows it: the boss's combat numbers, its procedures and the rooms it loads in. */
function fightDisplay(mob: MobDef, rooms: JsonObject[]): JsonObject {
  return {
    bossSize: mob.bossSize ?? null,
    mob: {
      level: mob.level,
      hitDice: dice(mob.hitDice),
      damageDice: dice(mob.damageDice),
      armorClass: mob.armor,
      hitroll: mob.hitroll,
      experience: mob.exp,
      gold: mob.gold,
      position: positions[mob.position ?? 5] ?? '',
      defaultPosition: positions[mob.defaultPosition ?? mob.position ?? 5] ?? '',
      actionFlags: mob.flags.filter((flag) => mobFlags.includes(flag)).join(' '),
      affectFlags: (mob.affects ?? []).filter((flag) => mobAffects.includes(flag)).join(' '),
      alignment: mob.alignment,
    },
    specs: (mob.specs ?? []).map(([name, freq, term, ...num]) => ({
      name,
      freq,
      term: term !== 0,
      num: num.slice(0, 5),
    })),
    rooms,
  };
}

/** The stat guide of a boss for a party of `size` characters, when the game has one. */
const guideFor = (size: number | null) => bossStatsPresets.find((guide) => guide.partySize === size);

const averageHp = ([count, size, bonus]: [number, number, number]): number =>
  Math.round((count * (size + 1)) / 2 + bonus);

/**
 * The guide's checks of a fight: each combat number against the guide for the party size, a finding where it
 * is off by more than the guide allows, and the boss flags the guide asks for.
 */
function fightGuidance(
  mob: MobDef,
  size: number | null,
): { findings: JsonObject[]; comparison: JsonObject[] } {
  const guide = guideFor(size);
  if (!guide) {
    return {
      findings: [
        {
          id: 'group-size',
          level: 'review',
          title: 'Group size unset',
          reason: 'Named Mythic drops use the group-size default once a size is saved.',
          source: 'Boss sizes',
        },
      ],
      comparison: [],
    };
  }
  const source = `${guide.partySize}-character boss guide`;
  const hp = averageHp(mob.hitDice);
  const damage = `${mob.damageDice[0]}d${mob.damageDice[1]} + ${mob.damageDice[2]}`;
  const guideDamage = `${guide.damageDice[0]}d${guide.damageDice[1]} + ${guide.damageDice[2]}`;
  const checks: { field: string; title: string; current: JsonValue; recommended: JsonValue; off: boolean }[] =
    [
      {
        field: 'level',
        title: 'Level',
        current: mob.level,
        recommended: guide.level,
        off: mob.level < guide.level - 2,
      },
      {
        field: 'hitPoints',
        title: 'Hit points',
        current: hp,
        recommended: `${guide.hpRange[0]}–${guide.hpRange[1]}`,
        off: hp < guide.hpRange[0] || hp > guide.hpRange[1],
      },
      {
        field: 'damageDice',
        title: 'Damage roll',
        current: damage,
        recommended: guideDamage,
        off: damage !== guideDamage,
      },
      {
        field: 'armor',
        title: 'Armor',
        current: mob.armor,
        recommended: guide.armor,
        off: Math.abs(mob.armor - guide.armor) > 10,
      },
      {
        field: 'hitroll',
        title: 'Hitroll',
        current: mob.hitroll,
        recommended: guide.hitroll,
        off: Math.abs(mob.hitroll - guide.hitroll) > 2,
      },
      {
        field: 'gold',
        title: 'Gold',
        current: mob.gold,
        recommended: guide.gold,
        off: Math.abs(mob.gold - guide.gold) > guide.gold / 4,
      },
      {
        field: 'experience',
        title: 'Experience',
        current: mob.exp,
        recommended: guide.experience,
        off: Math.abs(mob.exp - guide.experience) > guide.experience / 4,
      },
    ];
  const findings: JsonObject[] = checks
    .filter((check) => check.off)
    .map((check) => ({
      id: `stat-${check.field}`,
      level: 'review',
      title: `${check.title} differs from the guide`,
      reason: `A boss for ${guide.partySize} characters is tuned to the guide's ${check.title.toLowerCase()}.`,
      current: check.current,
      recommended: check.recommended,
      source,
    }));
  const missing = [
    ...guide.requiredFlags.filter((flag) => !mob.flags.includes(flag)),
    ...guide.requiredAffects.filter((flag) => !(mob.affects ?? []).includes(flag)),
  ];
  if (missing.length > 0)
    findings.push({
      id: 'boss-flags',
      level: 'review',
      title: 'Boss flags missing',
      reason: `The guide gives a boss of this size these flags: ${missing.join(', ')}.`,
      source,
    });
  findings.push({
    id: 'counterplay',
    level: 'reference',
    title: 'Abilities and counterplay',
    reason:
      (mob.specs ?? []).length === 0
        ? 'The boss has no special procedures; plan at least one mechanic the party can answer.'
        : `The boss runs ${(mob.specs ?? []).map(([name]) => name).join(', ')}; playtest how the party answers each.`,
    source: 'Encounter design notes',
  });
  return {
    findings,
    comparison: checks.map((check) => ({
      field: check.field,
      current: check.current,
      recommended: check.recommended,
    })),
  };
}

const itemContent = (item: ItemDef): JsonObject => ({
  applies: (item.applies ?? []) as unknown as JsonValue,
  mythicProfile: (item.mythicProfile ?? null) as unknown as JsonValue,
});

export class ReviewDesk {
  /** The game's split of work between the two reviewers. */
  workflowEnabled = true;
  private readonly records = new Map<string, ReviewRecord>();
  private readonly events: ReviewEventRecord[] = [];
  private readonly proposals = new Map<number, ProposalRecord>();
  private nextEvent = 1;

  constructor(
    private readonly worldOf: () => World,
    /** The random Forged rule a zone's settings give its mobiles. */
    private readonly zoneForgeOf: (zone: number) => ZoneForgeRule | null = () => null,
    /** The revision of an object prototype as builders save it. */
    private readonly objectRevisionOf: (vnum: number) => number = () => 1,
  ) {}

  private get world(): World {
    return this.worldOf();
  }

  /** The bosses under review: those marked boss, and any mobile that drops a named Mythic item. */
  private bosses(): MobDef[] {
    return [...this.world.mobDefs.values()]
      .filter((mob) => mob.boss === true || (mob.mythics ?? []).length > 0)
      .sort((a, b) => a.vnum - b.vnum);
  }

  /** The rooms the boss loads in, each with the gear its reset line equips it with. */
  private encounterRooms(boss: MobDef): JsonObject[] {
    const zone = this.world.zoneOf(boss.vnum);
    const rows = zone ? (this.world.zoneResets(zone.vnum) ?? []) : [];
    return rows.flatMap((row, at) => {
      if (row.c !== 'M' || row.v !== boss.vnum) return [];
      const room = this.world.room(row.to);
      const next = rows.findIndex((later, index) => index > at && later.c === 'M');
      const equipped = rows
        .slice(at + 1, next === -1 ? undefined : next)
        .filter((later) => later.c === 'E' || later.c === 'G')
        .map((later) => this.world.itemDefs.get(later.v)?.name ?? `#${later.v}`);
      return [{ room: row.to, definition: { name: room?.def.name ?? '' }, equipped }];
    });
  }

  /** A reward's drop as the desk shows it: its rows on this boss and the boss's random Forged settings. */
  private dropDisplay(boss: MobDef, item: number): JsonObject {
    const zone = this.world.zoneOf(boss.vnum);
    const zoneRule = zone ? this.zoneForgeOf(zone.vnum) : null;
    return {
      item,
      randomForge: {
        override: boss.forge ? { ...boss.forge } : null,
        zone: zoneRule ? { theme: zoneRule.theme, chance: zoneRule.chance } : null,
        level: boss.level,
      },
      rows: (boss.mythics ?? [])
        .filter((drop: MythicDropDef) => drop.source === item)
        .map((drop) => ({
          chance: effectiveChance(boss, drop) / 10,
          frequency: 100,
          mode: drop.override ? 'override' : 'default',
          recommendedBossSize: boss.bossSize ?? null,
        })),
      special: [],
    };
  }

  private display(review: LiveReview): JsonObject {
    if (review.kind === 'fight') return fightDisplay(review.boss, this.encounterRooms(review.boss));
    if (review.kind === 'drop') return this.dropDisplay(review.boss, review.vnum);
    const item = this.world.itemDefs.get(review.vnum);
    return item ? itemDisplay(item) : review.content;
  }

  private live(boss: MobDef): LiveReview[] {
    const make = (key: string, kind: Kind, vnum: number, name: string, content: JsonObject): LiveReview => ({
      key,
      kind,
      vnum,
      name,
      boss,
      content,
      fingerprint: fingerprintOf(content),
    });
    const reviews = [make(`fight:${boss.vnum}`, 'fight', boss.vnum, boss.name, fightContent(boss))];
    for (const drop of boss.mythics ?? []) {
      const item = this.world.itemDefs.get(drop.source);
      if (!item) continue;
      reviews.push(make(`item:${item.vnum}`, 'item', item.vnum, item.name, itemContent(item)));
      reviews.push(
        make(`drop:${boss.vnum}:${item.vnum}`, 'drop', item.vnum, item.name, {
          configuredChance: drop.configuredChance,
          override: drop.override,
          bossSize: boss.bossSize ?? null,
        }),
      );
    }
    return reviews;
  }

  /** The desk's record of a review, given a new version when its saved content changed. */
  private record(review: LiveReview): ReviewRecord {
    const last = { kind: review.kind, vnum: review.vnum, name: review.name, content: review.content };
    const known = this.records.get(review.key);
    if (!known) {
      const fresh: ReviewRecord = {
        version: 1,
        fingerprint: review.fingerprint,
        approved: {},
        changed: false,
        needsWork: '',
        ready: null,
        last,
      };
      this.records.set(review.key, fresh);
      return fresh;
    }
    known.last = last;
    if (known.fingerprint !== review.fingerprint) {
      // A gameplay change: the saved version moves on and the work goes back to its owner.
      known.changed = Object.keys(known.approved).length > 0;
      known.version += 1;
      known.fingerprint = review.fingerprint;
      known.approved = {};
      known.ready = null;
    }
    return known;
  }

  private owner(review: { kind: Kind }): Reviewer {
    return review.kind === 'fight' ? 'Oskel' : 'Tavrin';
  }

  private workflow(review: LiveReview, record: ReviewRecord): JsonObject | null {
    if (!this.workflowEnabled) return null;
    const state: FlowState =
      review.kind === 'fight' && review.boss.bossSize == null ? 'blocked' : record.ready ? 'review' : 'todo';
    return { owner: this.owner(review), state, ...(record.ready && { ready: record.ready }) };
  }

  private summary(review: LiveReview): JsonObject {
    const record = this.record(review);
    const flow = this.workflow(review, record);
    return {
      key: review.key,
      kind: review.kind,
      vnum: review.vnum,
      name: review.name,
      approved: record.approved,
      changed: record.changed,
      archived: false,
      needsWork: record.needsWork,
      recommendations: this.findings(review).length,
      ...(flow && { workflow: flow }),
    };
  }

  /** What the game suggests checking in a fight, for its saved group size unless another is asked. */
  private guidance(review: LiveReview, partySize: number | null = null) {
    if (review.kind !== 'fight') return { findings: [], comparison: [] };
    return fightGuidance(review.boss, partySize ?? review.boss.bossSize ?? null);
  }

  /** How many of the guide's checks a review should look at. */
  private findings(review: LiveReview): JsonObject[] {
    return this.guidance(review).findings.filter((finding) => finding['level'] === 'review');
  }

  private detail(review: LiveReview, partySize: number | null): JsonObject {
    const record = this.record(review);
    return {
      ...this.summary(review),
      version: record.version,
      fingerprint: record.fingerprint,
      content: review.content,
      display: this.display(review),
      guidance: {
        partySize: partySize ?? review.boss.bossSize ?? 6,
        ...this.guidance(review, partySize),
      },
      ...(review.kind === 'item' &&
        this.proposalFor(review.vnum) && { proposal: this.proposalFor(review.vnum) }),
    };
  }

  private zoneOf(vnum: number): { zone: number | null; zoneName: string } {
    const zone = this.world.zoneOf(vnum);
    return { zone: zone?.vnum ?? null, zoneName: zone?.name ?? '' };
  }

  private unresolvedFor(me: Reviewer, keys: readonly string[]): ReviewEventRecord[] {
    return this.events.filter(
      (event) => event.assignee === me && !event.resolved && keys.includes(event.key),
    );
  }

  private bossRow(boss: MobDef, me: Reviewer): JsonObject {
    const reviews = this.live(boss);
    const keys = reviews.map((review) => review.key);
    return {
      vnum: boss.vnum,
      name: boss.name,
      ...this.zoneOf(boss.vnum),
      bossSize: boss.bossSize ?? null,
      comments: this.unresolvedFor(me, keys).length,
      keys,
      reviews: reviews.map((review) => this.summary(review)),
    };
  }

  private allLive(): LiveReview[] {
    return this.bosses().flatMap((boss) => this.live(boss));
  }

  private find(key: string): LiveReview | undefined {
    return this.allLive().find((review) => review.key === key);
  }

  /** Reviews the desk once knew whose source is gone from the world. */
  private archived(): JsonObject[] {
    const current = new Set(this.allLive().map((review) => review.key));
    return [...this.records.entries()]
      .filter(([key]) => !current.has(key))
      .map(([key, record]) => ({
        key,
        kind: record.last.kind,
        vnum: record.last.vnum,
        name: record.last.name,
        approved: record.approved,
        changed: record.changed,
        archived: true,
        needsWork: record.needsWork,
        recommendations: 0,
        version: record.version,
        fingerprint: record.fingerprint,
        content: record.last.content,
        display: record.last.content,
      }));
  }

  /**
   * The suggestion for a named Mythic item: Oskel's pass makes one from the item's saved state the first time
   * the desk meets the item without a roll profile, and keeps it; once the item moves on from that state the
   * suggestion is stale, and once it holds what the suggestion gives it the suggestion is applied.
   */
  private proposalRecord(item: ItemDef): ProposalRecord | undefined {
    const known = this.proposals.get(item.vnum);
    if (known || item.mythicProfile) return known;
    const { after, profile, summary } = suggestedState(item);
    const record: ProposalRecord = {
      id: `proposal-${item.vnum}`,
      itemVnum: item.vnum,
      state: 'pending',
      objectRevision: this.objectRevisionOf(item.vnum),
      sourceFingerprint: fingerprintOf(itemContent(item)),
      before: itemState(item),
      after,
      profile,
      summary,
      createdAt: now(),
    };
    this.proposals.set(item.vnum, record);
    return record;
  }

  private proposalState(item: ItemDef, record: ProposalRecord): string {
    if (record.state === 'ignored') return 'ignored';
    if (matchesSuggestion(item, record.after, record.profile)) return 'applied';
    return this.objectRevisionOf(item.vnum) === record.objectRevision ? 'pending' : 'stale';
  }

  private carriers(itemVnum: number): JsonObject[] {
    return this.bosses().flatMap((boss) => {
      const drops = (boss.mythics ?? []).filter((drop) => drop.source === itemVnum);
      return drops.length === 0
        ? []
        : [
            {
              vnum: boss.vnum,
              name: boss.name,
              chances: drops.map((drop) => ({ percent: effectiveChance(boss, drop) / 10 })),
            },
          ];
    });
  }

  private proposalFor(itemVnum: number): JsonObject | undefined {
    const item = this.world.itemDefs.get(itemVnum);
    const record = item && this.proposalRecord(item);
    if (!item || !record) return undefined;
    const state = this.proposalState(item, record);
    const classes = usableClasses(item);
    return {
      id: record.id,
      proposalId: record.id,
      key: `item:${itemVnum}`,
      vnum: itemVnum,
      name: item.name,
      ...this.zoneOf(itemVnum),
      slot: (item.wear ?? []).filter((flag) => flag !== 'TAKE')[0] ?? '',
      archetype: archetypeOf(item),
      disposition: 'activate_and_rework',
      state,
      stale: state === 'stale',
      matches: state === 'applied',
      protection: '',
      error: '',
      sourceFingerprint: record.sourceFingerprint,
      objectRevision: record.objectRevision,
      draft: {
        before: record.before as unknown as JsonObject,
        after: record.after as unknown as JsonObject,
        profile: record.profile,
      },
      summary: record.summary,
      reason: `${item.name} drops from a boss as a named Mythic reward but has no roll profile of its own.`,
      currentClasses: classes,
      usableClasses: classes,
      source: 'Oskel’s gear pass',
      createdAt: record.createdAt,
      carriers: this.carriers(itemVnum),
    };
  }

  private proposalList(): JsonObject[] {
    const sources = new Set(this.bosses().flatMap((boss) => (boss.mythics ?? []).map((drop) => drop.source)));
    return [...sources].flatMap((vnum) => {
      const proposal = this.proposalFor(vnum);
      return proposal ? [proposal] : [];
    });
  }

  private eventRow(event: ReviewEventRecord): JsonObject {
    return { ...event } as unknown as JsonObject;
  }

  /**
   * The desk's page for `me`: every boss, the detail of the asked boss (or archived key or proposal), the
   * activity of those reviews from newest, older pages by the `before` cursor.
   */
  page(me: Reviewer, params: JsonObject): JsonObject {
    const bosses = this.bosses();
    const partySize = typeof params['partySize'] === 'number' ? params['partySize'] : null;
    const mob = bosses.find((boss) => boss.vnum === params['mob']);
    const archived = this.archived();
    let detail: JsonObject[] = [];
    if (params['archived'] === true) {
      detail = archived.filter((row) => row['key'] === params['key']);
    } else if (mob) {
      detail = this.live(mob).map((review) => this.detail(review, partySize));
    } else if (typeof params['proposalKey'] === 'string') {
      const review = this.find(params['proposalKey']);
      detail = review ? [this.detail(review, partySize)] : [];
    }
    const keys = detail.map((row) => String(row['key']));
    const before = typeof params['before'] === 'number' ? params['before'] : Infinity;
    const history = this.events
      .filter((event) => keys.includes(event.key) && event.id < before)
      .sort((a, b) => b.id - a.id);
    const shown = history.slice(0, HISTORY_PAGE);
    const last = shown.at(-1);
    return {
      reviewer: me,
      reviewers: [...REVIEWERS],
      workflowEnabled: this.workflowEnabled,
      mobs: bosses.map((boss) => this.bossRow(boss, me)),
      detail,
      events: shown.map((event) => this.eventRow(event)),
      proposals: this.proposalList(),
      proposalLibrary: { manualCount: 0, error: '' },
      archived,
      catalog: [],
      ...(history.length > HISTORY_PAGE && last && { nextBefore: last.id }),
    };
  }

  private log(by: ReviewActor, key: string, kind: string, data: JsonObject, assignee?: Reviewer): void {
    this.events.push({
      id: this.nextEvent++,
      key,
      kind,
      actor: by.reviewer,
      character: by.character,
      at: now(),
      data,
      ...(assignee && { assignee, resolved: false }),
    });
  }

  /** The review the asker saw, while its saved version is still the one shown; else the refusal. */
  private current(shown: ShownReview): { review: LiveReview; record: ReviewRecord } | string {
    const review = this.find(shown.key);
    if (!review) return NO_SUCH_REVIEW;
    const record = this.record(review);
    if (shown.version !== record.version || shown.fingerprint !== record.fingerprint) return REVIEW_MOVED;
    return { review, record };
  }

  /** Records `by`'s approval of the shown version. */
  approve(by: ReviewActor, shown: ShownReview): string | null {
    const found = this.current(shown);
    if (typeof found === 'string') return found;
    const { review, record } = found;
    if (this.workflowEnabled && review.kind === 'fight' && review.boss.bossSize == null)
      return 'Save this boss’s group size before approving its fight.';
    if (record.approved[by.reviewer]) return 'You have already approved this version.';
    record.approved[by.reviewer] = { at: now() };
    record.changed = false;
    this.log(by, review.key, 'approved', { version: record.version });
    return null;
  }

  /** The owner hands the saved version to the other reviewer, approving it. */
  ready(by: ReviewActor, shown: ShownReview): string | null {
    const found = this.current(shown);
    if (typeof found === 'string') return found;
    const { review, record } = found;
    if (this.workflowEnabled && this.owner(review) !== by.reviewer)
      return `Only ${this.owner(review)} marks this work ready for review.`;
    if (this.workflowEnabled && review.kind === 'fight' && review.boss.bossSize == null)
      return 'Save this boss’s group size before preparing its fight.';
    record.approved[by.reviewer] ??= { at: now() };
    record.ready = { at: now() };
    record.needsWork = '';
    record.changed = false;
    this.log(by, review.key, 'ready', { version: record.version });
    return null;
  }

  /** A note on a review, for the other reviewer to follow up when `notify`. */
  comment(by: ReviewActor, shown: ShownReview, text: unknown, notify: unknown): string | null {
    const found = this.current(shown);
    if (typeof found === 'string') return found;
    const note = typeof text === 'string' ? text.trim() : '';
    if (note === '' || note.length > NOTE_MAX) return NOTE_NEEDED;
    this.log(
      by,
      found.review.key,
      'comment',
      { text: note },
      notify === false ? undefined : otherOf(by.reviewer),
    );
    return null;
  }

  /** Sends the review back to its owner's To do with a note; both approvals of this version are withdrawn. */
  needsWork(by: ReviewActor, shown: ShownReview, text: unknown): string | null {
    const found = this.current(shown);
    if (typeof found === 'string') return found;
    const note = typeof text === 'string' ? text.trim() : '';
    if (note === '' || note.length > NOTE_MAX) return NOTE_NEEDED;
    const { review, record } = found;
    record.needsWork = note;
    record.ready = null;
    record.approved = {};
    const owner = this.owner(review);
    this.log(by, review.key, 'needsWork', { text: note }, owner === by.reviewer ? otherOf(owner) : owner);
    return null;
  }

  /** Marks a note for `by` addressed. */
  resolve(by: ReviewActor, eventId: unknown): string | null {
    const event = this.events.find((entry) => entry.id === eventId);
    if (!event || event.assignee === undefined) return 'There is no such note.';
    if (event.assignee !== by.reviewer) return `Only ${event.assignee} marks this note addressed.`;
    if (event.resolved) return 'This note is already addressed.';
    event.resolved = true;
    this.log(by, event.key, 'resolved', { message: 'Comment marked addressed.' });
    return null;
  }

  private proposal(params: JsonObject): { record: ProposalRecord; state: string } | string {
    const vnum = typeof params['key'] === 'string' ? Number(params['key'].replace(/^item:/, '')) : NaN;
    const item = this.world.itemDefs.get(vnum);
    const record = this.proposals.get(vnum);
    if (!item || !record || record.id !== params['proposalId']) return 'That proposal no longer exists.';
    if (record.sourceFingerprint !== params['sourceFingerprint'])
      return 'The item changed since this proposal was made. Read the desk again before trying it.';
    return { record, state: this.proposalState(item, record) };
  }

  /** Whether a suggestion can still be tried: the item must still be at the revision it was made from. */
  checkProposal(params: JsonObject): string | null {
    const found = this.proposal(params);
    if (typeof found === 'string') return found;
    if (found.state === 'stale') return PROPOSAL_STALE;
    return null;
  }

  setProposalState(params: JsonObject, state: ProposalRecord['state']): string | null {
    const found = this.proposal(params);
    if (typeof found === 'string') return found;
    found.record.state = state;
    return null;
  }
}
