/**
 * What sets triggers off in one attached session: its game lines, its channel messages (text triggers and
 * tells), and its data (buffs that faded, health that fell below a mark), and the changes of battle, room
 * and login that end battle-bound runs. Nothing fires unless the character is playing.
 */
import { ECHO_TAG, type GameLine } from '../session/gameLine';
import { normalizeBuffName } from '../session/party';
import { isJsonRecord } from '../common/jsonShape';
import type { AutomationSession } from './automationEnv';
import type { Trigger } from './profileRecords';
import {
  affectNames,
  battleFacts,
  battleInterrupted,
  characterName,
  healthPercent,
  isPlaying,
  type BattleFacts,
} from './sessionFacts';
import type { RunValues } from './substitutions';
import type { Captured } from './triggerPatterns';
import type { TriggerEntry, TriggerSet } from './triggerSets';

/** What the sources ask of the engine. */
export interface SourceServices {
  /** The buff names on the frames' checklists. */
  watched(): readonly string[];
  /** The triggers the session's character runs. */
  triggerSetOf(session: AutomationSession): TriggerSet;
  inScope(trigger: Trigger, session: AutomationSession): boolean;
  run(
    trigger: Trigger,
    profileId: string,
    session: AutomationSession,
    captured: Captured,
    extra: RunValues,
    line?: GameLine,
  ): void;
  /** The session's battle, target, room or login changed, or its connection was lost. */
  battleInterrupted(session: AutomationSession): void;
  /** The session's character is no longer playing: its own variable values go. */
  loggedOut(session: AutomationSession): void;
}

const ESC = '\x1b';
const sgr = new RegExp(`${ESC}\\[[0-9;]*m`, 'g');

export class TriggerSources {
  private facts: BattleFacts;
  /** The affects and their names at the last change while playing; undefined before the first. */
  private affects?: {
    readonly list: AutomationSession['data']['affects'];
    readonly names: ReadonlySet<string>;
  };
  private vitals?: AutomationSession['data']['vitals'];
  /** The health percentage at the last reading while playing. */
  private health?: number;
  /** The matches of the text being matched, gathered by `noteMatch`: the patterns' indexes and captures. */
  private readonly matchedIndexes: number[] = [];
  private readonly matchedCaptures: Captured[] = [];
  private readonly noteMatch = (index: number, captured: Captured): void => {
    this.matchedIndexes.push(index);
    this.matchedCaptures.push(captured);
  };

  constructor(
    private readonly services: SourceServices,
    private readonly session: AutomationSession,
  ) {
    this.facts = battleFacts(session.data);
  }

  /** Subscribes to the session; returns the function that stops. */
  listen(): () => void {
    const { session } = this;
    const stops = [
      session.onLines((batch) => this.lines(batch)),
      session.onChannel((data) => this.channel(data)),
      session.onData(() => this.data()),
    ];
    return () => stops.forEach((stop) => stop());
  }

  /** Every line of a batch that is game text, in order. */
  private lines(batch: readonly GameLine[]): void {
    if (!isPlaying(this.session.data)) return;
    const set = this.services.triggerSetOf(this.session);
    if (set.text.length === 0) return;
    for (let k = 0; k < batch.length; k += 1) {
      const line = batch[k];
      if (line.tag !== ECHO_TAG && line.text !== '') this.matchText(set, line.text, line);
    }
  }

  /** Runs, in order, every text trigger in scope that matches. */
  private matchText(set: TriggerSet, text: string, line?: GameLine): void {
    const { matchedIndexes, matchedCaptures } = this;
    matchedIndexes.length = 0;
    matchedCaptures.length = 0;
    set.lines.match(text, this.noteMatch);
    // Nearly every line of a flood matches nothing, and then nothing is made for it.
    if (matchedIndexes.length === 0) return;
    const fired = matchedIndexes.map((index, k): [TriggerEntry, Captured] => [
      set.text[index],
      matchedCaptures[k],
    ]);
    // Running a trigger may bring another line or message to match, which reuses the lists.
    for (const [{ trigger, profileId }, captured] of fired) {
      if (this.services.inScope(trigger, this.session)) {
        this.services.run(trigger, profileId, this.session, captured, {}, line);
      }
    }
  }

  private channel(data: unknown): void {
    const { session, services } = this;
    if (!isPlaying(session.data) || !isJsonRecord(data)) return;
    const set = services.triggerSetOf(session);
    const line = typeof data.line === 'string' ? data.line : '';
    // Shown in the game text, the message was matched there as a line already.
    if (!session.channelsInMud && set.text.length > 0) {
      const text = line.replace(sgr, '').trim();
      if (text !== '') this.matchText(set, text);
    }
    if (typeof data.channel !== 'string' || data.channel.toLowerCase() !== 'tell') return;
    const talker = typeof data.talker === 'string' ? data.talker : '';
    if (data.self === true || talker.toLowerCase() === characterName(session.data).toLowerCase()) return;
    const said = typeof data.text === 'string' ? data.text : '';
    for (const { trigger, profileId } of set.tells) {
      if (services.inScope(trigger, session)) {
        services.run(trigger, profileId, session, [line, talker, said], { talker });
      }
    }
  }

  private data(): void {
    const { data } = this.session;
    const facts = battleFacts(data);
    if (battleInterrupted(this.facts, facts)) this.services.battleInterrupted(this.session);
    this.facts = facts;
    if (!isPlaying(data)) {
      this.services.loggedOut(this.session);
      this.affects = undefined;
      this.vitals = undefined;
      this.health = undefined;
      return;
    }
    if (this.affects?.list !== data.affects) this.noticeFadedBuffs();
    if (this.vitals !== data.vitals) this.noticeHealth();
  }

  private noticeFadedBuffs(): void {
    const { session, services } = this;
    const names = affectNames(session.data);
    const before = this.affects?.names;
    this.affects = { list: session.data.affects, names };
    const gone = before === undefined ? [] : [...before].filter((name) => !names.has(name));
    if (gone.length === 0) return;
    const watched = new Set(services.watched().map(normalizeBuffName));
    const triggers = services.triggerSetOf(session).buffFades;
    for (const name of gone) {
      for (const { trigger, profileId } of triggers) {
        if (trigger.when.kind !== 'buff-fades' || !services.inScope(trigger, session)) continue;
        const buff = normalizeBuffName(trigger.when.buff);
        if (buff === '*any*' || (buff === '*watched*' && watched.has(name)) || buff === name) {
          services.run(trigger, profileId, session, [name], { buff: name });
        }
      }
    }
  }

  /** Only a fall below a trigger's mark fires it; the first reading after a login counts as a fall. */
  private noticeHealth(): void {
    const { session, services } = this;
    this.vitals = session.data.vitals;
    const health = healthPercent(session.data);
    if (health === undefined) return;
    const before = this.health;
    this.health = health;
    for (const { trigger, profileId } of services.triggerSetOf(session).healthBelow) {
      if (trigger.when.kind !== 'health-below' || !services.inScope(trigger, session)) continue;
      const { percent } = trigger.when;
      if ((before === undefined || before >= percent) && health < percent) {
        services.run(trigger, profileId, session, [], { percent: Math.round(health) });
      }
    }
  }
}
