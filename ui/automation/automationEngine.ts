/**
 * The one object that runs all automation for every character window of the main window: triggers on game
 * lines, channel messages, faded buffs, falling health and tells; aliases, requests between windows and the
 * client's "#" commands on every command; key bindings; the Lua scripts that triggers and "#script" start.
 *
 * Requests between windows, client commands and key bindings live in modules of their own (`windowRequests`,
 * `clientCommands`, `keyBindings`); the engine wires them to its windows, its sends and its typing clock.
 *
 * The frame creates it once with an `AutomationEnv` and the loaded store, hands it every new store through
 * `setStore`, and attaches every new session (`attach`) before any view subscribes to the session, so that a
 * trigger's highlight is on a line before the line is drawn. Trigger patterns are compiled when the store
 * changes, never per line. A regex trigger waits for the analyser's verdict on its pattern (`regexVerdicts`)
 * without holding up the others: it is compiled, and starts matching, once the verdict says it is linear.
 *
 * Runs that wait are tied to what they were started for through counters each pending step re-checks: a
 * pause of the trigger's group, the end of a battle (for battle-bound triggers), a new connection.
 */
import { parseWait } from '../session/commandSplitting';
import type { GameLine } from '../session/gameLine';
import { pickActor } from '../session/party';
import { sessionsOnSameTarget } from '../foundation/gameTargets';
import { expandAliases } from './aliasExpansion';
import type {
  AutomationCharacter,
  AutomationEnv,
  AutomationSession,
  CharacterWindows,
} from './automationEnv';
import { parseClientCommand, runClientCommand } from './clientCommands';
import { pressBoundKey, type KeyChord } from './keyBindings';
import type { CompiledPattern } from './lineMatching';
import { liveVariable } from './liveVariables';
import { luaEntries, type RunLua, type RunNamedScript } from './luaBinding';
import { requiredLiterals } from './patternLiterals';
import { activeProfiles } from './profileAssignment';
import {
  everyoneId,
  type Alias,
  type Profile,
  type ProfilesStore,
  type TextMatch,
  type Trigger,
} from './profileRecords';
import { judgedPattern } from './regexSafety';
import { knownVerdict, regexVerdict } from './regexVerdicts';
import { isGroupPaused, ruleGroup } from './ruleGroups';
import { SendCap, sendingTooFastMessage } from './sendCap';
import { characterClass, characterName, characterValues, inBattle, isPlaying } from './sessionFacts';
import { substituteMatches, type RunValues } from './substitutions';
import { compileTriggerPattern, type Captured } from './triggerPatterns';
import { triggerSet, type TriggerEntry, type TriggerSet } from './triggerSets';
import { TriggerSources, type SourceServices } from './triggerSources';
import { runSteps, type StepServices, type TriggerRun } from './triggerSteps';
import { conditionsHold } from './variableConditions';
import { dispatchRequest, parseRequestLine } from './windowRequests';

/** A session's own values of variables, set by "set-variable" steps, for one login. */
interface CustomValues {
  /** [epoch, character name]: another login discards the values. */
  readonly identity: string;
  readonly values: Map<string, string>;
}

const identityOf = (session: AutomationSession) =>
  JSON.stringify([session.data.epoch ?? null, characterName(session.data)]);

export class AutomationEngine implements StepServices, CharacterWindows {
  /** When a person last typed or pressed a bound key; the autopilot holds after a long silence. */
  lastTyped: number;
  /** The autopilot has said it holds for want of typing; typing clears it. */
  idleWarned = false;
  /** Above zero while an automated command is handed to a session: requests are then not dispatched. */
  private internal = 0;
  /** Set while a Lua script's command is handed on: "#script" is then dropped. */
  private sendingLuaOutput = false;

  private current: ProfilesStore;
  /** The compiled pattern of every text trigger of the store; undefined for one that never matches. */
  private compiled = new Map<Trigger, CompiledPattern | undefined>();
  /** Per own profile (none: undefined), the triggers of Everyone and that profile. */
  private sets = new Map<Profile | undefined, TriggerSet>();
  /** Per profile id and trigger group, raised each time the group is paused. */
  private readonly groupPauseVersions = new Map<string, number>();
  /** Per session, raised when its battle, target, room or login changes or its connection is lost. */
  private readonly battleVersions = new WeakMap<AutomationSession, number>();
  private readonly variables = new WeakMap<AutomationSession, CustomValues>();
  private readonly cap = new SendCap();

  /** What each attached session's trigger sources ask of the engine. */
  private readonly sources: SourceServices = {
    watched: () => this.env.watched,
    triggerSetOf: (session) => this.triggerSetOf(session),
    inScope: (trigger, session) => this.inScope(trigger, session),
    run: (trigger, profileId, session, captured, extra, line) =>
      this.run(trigger, profileId, session, captured, extra, line),
    battleInterrupted: (session) => {
      this.battleVersions.set(session, (this.battleVersions.get(session) ?? 0) + 1);
      for (const each of this.env.sessions) each.resumeIfCommandInvalid();
    },
    loggedOut: (session) => this.variables.delete(session),
  };

  /** Runs Lua code for a window (a "lua" step, a named script). */
  readonly runLua: RunLua;
  /** Runs a script of the window's profiles by name ("#script", a "script" step). */
  readonly runNamedScript: RunNamedScript;

  constructor(
    readonly env: AutomationEnv,
    store: ProfilesStore,
  ) {
    this.current = store;
    this.compile(store);
    this.lastTyped = this.now();
    ({ runLua: this.runLua, runNamedScript: this.runNamedScript } = luaEntries({
      env,
      profilesOf: (session) => this.profilesOf(session),
      sendScriptCommand: (session, text, note, stillValid) => {
        this.sendingLuaOutput = true;
        try {
          this.sendCapped(session, text, note, stillValid);
        } finally {
          this.sendingLuaOutput = false;
        }
      },
    }));
  }

  get store(): ProfilesStore {
    return this.current;
  }

  now(): number {
    return this.env.now?.() ?? Date.now();
  }

  /**
   * Takes a new store: trigger groups that it pauses end their waiting runs, and every text trigger's pattern
   * is compiled anew.
   */
  setStore(store: ProfilesStore): void {
    for (const profile of store.profiles) {
      const before = this.current.profiles.find((candidate) => candidate.id === profile.id);
      for (const group of profile.pausedGroups?.triggers ?? []) {
        if (before?.pausedGroups?.triggers.includes(group)) continue;
        this.groupPauseVersions.set(groupKey(profile.id, group), this.groupVersion(profile.id, group) + 1);
      }
    }
    this.current = store;
    this.compile(store);
  }

  private compile(store: ProfilesStore): void {
    this.sets = new Map();
    this.compiled = new Map();
    const unjudged = new Set<string>();
    for (const trigger of store.profiles.flatMap((profile) => profile.triggers)) {
      if (trigger.when.kind !== 'text') continue;
      const { match, pattern } = trigger.when;
      this.compiled.set(trigger, compiledPattern(match, pattern));
      const judged = judgedPattern(trigger);
      if (judged !== undefined && knownVerdict(judged) === undefined) unjudged.add(judged);
    }
    for (const pattern of unjudged) {
      void regexVerdict(pattern).then(() => this.judged(store, pattern));
    }
  }

  /** The verdict on a regex pattern of `store` is in: its triggers are compiled if the store is still live. */
  private judged(store: ProfilesStore, pattern: string): void {
    if (store !== this.current) return;
    for (const trigger of this.compiled.keys()) {
      if (
        trigger.when.kind !== 'text' ||
        trigger.when.match !== 'regex' ||
        trigger.when.pattern !== pattern
      ) {
        continue;
      }
      this.compiled.set(trigger, compiledPattern('regex', pattern));
    }
    this.sets = new Map();
  }

  /** The profiles the session's character runs: Everyone, then its own; none when not logged in. */
  profilesOf(session: AutomationSession): Profile[] {
    if (session.data.status === null) return [];
    return activeProfiles(this.current, characterName(session.data), characterClass(session.data));
  }

  /** The character's triggers, Everyone's first, without paused groups; each with its profile id. */
  triggersOf(session: AutomationSession): readonly TriggerEntry[] {
    return this.triggerSetOf(session).all;
  }

  /** Whether the trigger applies to the session's window. */
  inScope(trigger: Trigger, session: AutomationSession): boolean {
    const { scope } = trigger;
    if (scope === 'master') return session.id === this.env.masterId;
    if (scope.startsWith('name:')) {
      return characterName(session.data).toLowerCase() === scope.slice('name:'.length).toLowerCase();
    }
    return true;
  }

  /** The logged-in characters, only those on the same game as `session` when it is given. */
  characters(session?: AutomationSession): AutomationCharacter[] {
    const sessions = session ? sessionsOnSameTarget(this.env.sessions, session) : this.env.sessions;
    return sessions
      .filter((each) => each.data.status !== null)
      .map((each) => ({ id: each.id, name: characterName(each.data), className: characterClass(each.data) }));
  }

  /**
   * A variable by lower-cased key: "var.<name>" is the session's own value set during this login, else the
   * value its own profile, then Everyone, starts with; any other key is a live value of the session.
   */
  readVariable(session: AutomationSession, key: string): string | undefined {
    if (!key.startsWith('var.')) return liveVariable(session.data, key);
    const name = key.slice('var.'.length).toLowerCase();
    const own = this.customValues(session)?.values.get(name);
    if (own !== undefined) return own;
    for (const profile of this.profilesOf(session).reverse()) {
      const variable = profile.variables?.find((candidate) => candidate.name.toLowerCase() === name);
      if (variable) return variable.value;
    }
    return undefined;
  }

  setVariable(session: AutomationSession, name: string, value: string): void {
    const identity = identityOf(session);
    let custom = this.variables.get(session);
    if (custom?.identity !== identity) {
      custom = { identity, values: new Map() };
      this.variables.set(session, custom);
    }
    custom.values.set(name, value);
  }

  /**
   * Sends an automated command, within the cap of 20 per window in any second; beyond it the command is
   * dropped and the player warned now and then. Nothing unless the character is playing.
   */
  sendCapped(session: AutomationSession, text: string, note: string, stillValid: () => boolean): void {
    if (!isPlaying(session.data)) return;
    const verdict = this.cap.take(session.id, this.now());
    if (verdict === 'drop-and-warn') this.env.banner(sendingTooFastMessage);
    if (verdict === 'send') this.sendAs(session, text, note, stillValid);
  }

  /** Hands a command to the session as automation's, not a person's: no requests, no typing time. */
  sendAs(session: AutomationSession, text: string, note?: string, stillValid?: () => boolean): void {
    this.internal += 1;
    try {
      session.send(text, this.env.notes ? note : undefined, false, stillValid);
    } finally {
      this.internal -= 1;
    }
  }

  /**
   * Subscribes to the session's lines, channel messages and data, and becomes its alias expander and its
   * handler of client commands. Call it before any view subscribes. Returns the function that undoes it.
   */
  attach(session: AutomationSession): () => void {
    const stopListening = new TriggerSources(this.sources, session).listen();
    const expander = (text: string) => this.expand(session, text);
    const clientCommand = (text: string, stillValid?: () => boolean) =>
      this.handleClientCommand(session, text, stillValid);
    session.expander = expander;
    session.queuedClientCommand = clientCommand;
    return () => {
      stopListening();
      if (session.expander === expander) session.expander = undefined;
      if (session.queuedClientCommand === clientCommand) session.queuedClientCommand = undefined;
      this.variables.delete(session);
      this.cap.forget(session.id);
    };
  }

  /**
   * Runs one trigger for the session: nothing unless its character is playing and the trigger's conditions
   * hold. `extra` adds the event's values (buff, percent, talker) to the character's.
   */
  run(
    trigger: Trigger,
    profileId: string,
    session: AutomationSession,
    captured: Captured,
    extra: RunValues = {},
    line?: GameLine,
  ): void {
    if (!isPlaying(session.data)) return;
    const { epoch } = session.data;
    const group = ruleGroup(trigger);
    const groupVersion = group === '' ? 0 : this.groupVersion(profileId, group);
    const battleBound = trigger.stopWhenBattleEnds === true && inBattle(session.data);
    const battle = this.battleVersions.get(session) ?? 0;
    const valid =
      group === '' && !battleBound
        ? always
        : () =>
            (group === '' || this.groupVersion(profileId, group) === groupVersion) &&
            (!battleBound ||
              (session.data.epoch === epoch &&
                inBattle(session.data) &&
                (this.battleVersions.get(session) ?? 0) === battle));
    const values = { ...characterValues(session.data), ...extra };
    if (trigger.conditions !== undefined) {
      const transform = (text: string) => substituteMatches(text, captured, values);
      if (!conditionsHold(trigger.conditions, (key) => this.readVariable(session, key), transform)) return;
    }
    const run: TriggerRun = { trigger, session, captured, values, valid, ...(line && { line }) };
    runSteps(this, run, epoch);
  }

  /** The window an actor text picks among the characters on the same game: "self" is the session itself. */
  actorOf(actor: string, session: AutomationSession): AutomationSession | undefined {
    if (actor === 'self') return session;
    const { focusId, masterId } = this.env;
    const picked = pickActor(actor, this.characters(session), focusId, masterId);
    return picked && this.sessionById(picked.id);
  }

  /**
   * The commands one part of a command stands for, before it goes to the session's queue: "#script" and
   * "#autogroup" pass to `handleClientCommand`, a typed "#<who> <request>" is sent by the windows it names
   * (and nothing here), and everything else goes through the character's aliases.
   */
  expand(session: AutomationSession, text: string): string[] {
    const typed = this.internal === 0;
    if (typed) {
      this.lastTyped = this.now();
      this.idleWarned = false;
    }
    const client = parseClientCommand(text);
    if (client?.kind === 'script') return this.sendingLuaOutput ? [] : [text];
    if (client?.kind === 'autogroup') return [text];
    const request = typed ? parseRequestLine(text) : undefined;
    if (request) {
      this.request(session, request.who, request.rest);
      return [];
    }
    const kept: string[] = [];
    const expanded = expandAliases(
      this.aliasesOf(session),
      text,
      (key) => this.readVariable(session, key),
      (message) => this.env.banner(message),
    );
    for (const command of expanded) {
      const produced = parseClientCommand(command);
      if (produced?.kind === 'script') {
        if (!this.sendingLuaOutput) kept.push(command);
        continue;
      }
      const nested =
        typed && parseWait(command) === undefined && !produced ? parseRequestLine(command) : undefined;
      if (nested) this.request(session, nested.who, nested.rest);
      else kept.push(command);
    }
    return kept;
  }

  /**
   * Runs a "#script" or "#autogroup" command as the session's queue reaches it; false for anything else or
   * when the window has no character, so the command goes to the game. A command whose batch is no longer
   * valid is taken and dropped.
   */
  handleClientCommand(session: AutomationSession, text: string, stillValid?: () => boolean): boolean {
    return runClientCommand(this, this.runNamedScript, session, text, stillValid);
  }

  /** A key press, for the key bindings of the store; a person pressed it. True when a binding took it. */
  key(chord: KeyChord | string): boolean {
    if (!pressBoundKey(this, this.current.keys, chord)) return false;
    this.lastTyped = this.now();
    return true;
  }

  /** The frame's 300 ms beat, which drives the autopilot. */
  tick(): void {
    this.env.autopilot?.tick();
  }

  private triggerSetOf(session: AutomationSession): TriggerSet {
    const profiles = this.profilesOf(session);
    if (profiles.length === 0) return noTriggers;
    const own = profiles.find((profile) => profile.id !== everyoneId);
    let set = this.sets.get(own);
    if (set === undefined) {
      set = triggerSet(profiles, this.compiled);
      this.sets.set(own, set);
    }
    return set;
  }

  private groupVersion(profileId: string, group: string): number {
    return this.groupPauseVersions.get(groupKey(profileId, group)) ?? 0;
  }

  /** The session of a window id, if it is still open. */
  sessionById(id: string | null): AutomationSession | undefined {
    return id === null ? undefined : this.env.sessions.find((session) => session.id === id);
  }

  /** The aliases the character's commands go through: its own profile's first, then Everyone's. */
  private aliasesOf(session: AutomationSession): Alias[] {
    return this.profilesOf(session)
      .reverse()
      .flatMap((profile) =>
        profile.aliases.filter((alias) => !isGroupPaused(profile, 'aliases', ruleGroup(alias))),
      );
  }

  private customValues(session: AutomationSession): CustomValues | undefined {
    const custom = this.variables.get(session);
    if (custom === undefined || custom.identity === identityOf(session)) return custom;
    this.variables.delete(session);
    return undefined;
  }

  /** A person's "#<who> <rest>": the windows named answer it, each sending as automation. */
  private request(session: AutomationSession, who: string, rest: string): void {
    dispatchRequest(this, session, who, rest, (target, answer) => this.sendAs(target, answer));
  }
}

const noTriggers = triggerSet([], new Map());

function compiledPattern(match: TextMatch, pattern: string): CompiledPattern | undefined {
  const matcher = compileTriggerPattern(match, pattern);
  return matcher && { matcher, literals: requiredLiterals(match, pattern) };
}

const always = () => true;

function groupKey(profileId: string, group: string): string {
  return `${profileId}\u0000${group}`;
}
