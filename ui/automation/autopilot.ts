/**
 * The autopilot: on the frame's beat, each fighting character with Auto on uses the rule its profiles
 * choose, then pauses for the rule's time. It holds for a character signed in twice (on the live and the
 * test game) and for everyone while nobody types; it keeps each character's group choice for one login.
 */
import { isJsonRecord } from '../common/jsonShape';
import { splitCommandList } from '../session/commandSplitting';
import { sameTarget } from '../foundation/gameTargets';
import { targetOf } from './autopilotConditions';
import { canEnvenomNow, chooseAutopilotRule, isEnvenomCommand } from './autopilotChoice';
import { attackedAlly, autopilotTargets, mentions } from './autopilotTargets';
import type { AutomationEnv, AutomationSession, AutopilotHooks } from './automationEnv';
import type { AutopilotRule, Profile, ProfilesStore } from './profileRecords';
import { autopilotGroups } from './ruleGroups';
import { characterName, isPlaying } from './sessionFacts';

export const autopilotTexts = {
  duplicateHold:
    'Autopilot is holding for characters signed into both Live Game and Dev/Test. Disconnect one copy to resume.',
  idleHold: 'Autopilot is holding: nobody has typed for a while. Type anything to resume.',
  group: (name: string, group: string) =>
    group === '' ? `${name}: ungrouped rules only.` : `${name}: Autopilot group ${group}.`,
  groups: (groups: readonly string[]) => (groups.length === 0 ? '' : ` Groups: ${groups.join(', ')}.`),
  noGroup: (text: string, name: string, groups: readonly string[]) =>
    `No Autopilot group “${text}” for ${name}.` +
    (groups.length === 0 ? '' : ` Choose from ${groups.join(', ')}.`),
  autoOff: ' Auto is off.',
} as const;

/** The note automated commands of the autopilot carry. */
const note = 'autopilot';
const minimumPauseSeconds = 0.5;

/** What the autopilot uses of the automation engine. */
export interface AutopilotEngine {
  readonly env: AutomationEnv;
  readonly store: ProfilesStore;
  lastTyped: number;
  idleWarned: boolean;
  now(): number;
  profilesOf(session: AutomationSession): Profile[];
  sendCapped(session: AutomationSession, text: string, note: string, stillValid: () => boolean): void;
}

/** A character's group choice, for the login and profiles it was made under. */
interface Rotation {
  readonly name: string;
  readonly identity: string;
}

const roomOf = (session: AutomationSession) => session.data.room?.num;

export class Autopilot implements AutopilotHooks {
  /** Per session id, the earliest time of its next action. */
  private readonly nextAuto = new Map<string, number>();
  private readonly rotations = new WeakMap<AutomationSession, Rotation>();
  /** Per session, the login of the envenom request in flight: one at a time for each login. */
  private readonly pendingEnvenom = new WeakMap<AutomationSession, { readonly epoch?: number }>();
  /** Whether some character was held for being signed in twice at the last tick. */
  private duplicateRealmAutoWarning = false;

  /** `groupChanged` is told when a character's group choice changes. */
  constructor(
    private readonly engine: AutopilotEngine,
    private readonly groupChanged: () => void = () => undefined,
  ) {}

  /** Whether Auto is on for the session's character. */
  isAuto(session: AutomationSession): boolean {
    return this.engine.store.auto[characterName(session.data).toLowerCase()] === true;
  }

  /** Whether another connected session plays a character of the same name on another game. */
  duplicateRealmCharacter(session: AutomationSession): boolean {
    const name = characterName(session.data).toLowerCase();
    return (
      name !== '' &&
      this.engine.env.sessions.some(
        (other) =>
          other !== session &&
          other.data.state === 'connected' &&
          characterName(other.data).toLowerCase() === name &&
          !sameTarget(other, session),
      )
    );
  }

  /** The chosen group, or an empty text for the ungrouped rules only. */
  autopilotGroup(session: AutomationSession): string {
    return this.rotationOf(session)?.name ?? '';
  }

  /** The group choice while it is for this login and these profiles. */
  private rotationOf(session: AutomationSession): Rotation | undefined {
    const rotation = this.rotations.get(session);
    return rotation?.identity === this.rotationIdentity(session) ? rotation : undefined;
  }

  private rotationIdentity(session: AutomationSession): string {
    const ids = this.engine.profilesOf(session).map((profile) => profile.id);
    return JSON.stringify([session.data.epoch ?? null, characterName(session.data), ids]);
  }

  /** Chooses the group ("off": none) or, given an empty text, reports it, with the choices. */
  changeAutopilotGroup(session: AutomationSession, text: string): void {
    if (!isPlaying(session.data)) return;
    const { env } = this.engine;
    const name = characterName(session.data);
    const groups = autopilotGroups(this.engine.profilesOf(session));
    const wanted = text.trim();
    if (wanted === '') {
      env.banner(autopilotTexts.group(name, this.autopilotGroup(session)) + autopilotTexts.groups(groups));
      return;
    }
    const group =
      wanted.toLowerCase() === 'off'
        ? ''
        : groups.find((offered) => offered.toLowerCase() === wanted.toLowerCase());
    if (group === undefined) {
      env.banner(autopilotTexts.noGroup(wanted, name, groups));
      return;
    }
    if (group !== this.autopilotGroup(session)) {
      this.rotations.set(session, { name: group, identity: this.rotationIdentity(session) });
      this.groupChanged();
    }
    env.banner(autopilotTexts.group(name, group) + (this.isAuto(session) ? '' : autopilotTexts.autoOff));
  }

  /**
   * Whether an envenom could go out now: nothing waits in the queue, no envenom request of this login is
   * unanswered, and the weapon can take it.
   */
  canSendEnvenom(session: AutomationSession): boolean {
    const pending = this.pendingEnvenom.get(session);
    return (
      !session.queuedCommands &&
      (pending === undefined || pending.epoch !== session.data.epoch) &&
      canEnvenomNow(session.data)
    );
  }

  /**
   * Envenoms the weapon when it can. A game that envenoms on request (the engine interface, with the thief's
   * auto envenom) is asked to, and checks its own queue and recovery; otherwise the command goes out while
   * `stillValid` and the weapon still can. A failed request is not retried: the next chance tries again.
   */
  sendAutoEnvenom(session: AutomationSession, stillValid: () => boolean): void {
    if (!this.canSendEnvenom(session)) return;
    const thief = session.data.status?.thief;
    if (session.directApi && isJsonRecord(thief) && thief.autoEnvenom === true) {
      const pending = { epoch: session.data.epoch };
      this.pendingEnvenom.set(session, pending);
      const settle = () => {
        if (this.pendingEnvenom.get(session) === pending) this.pendingEnvenom.delete(session);
      };
      session.request('Autopilot.Envenom').then(settle, settle);
      return;
    }
    this.engine.sendCapped(session, 'envenom', note, () => stillValid() && canEnvenomNow(session.data));
  }

  /** The frame's beat: each fighting character with Auto on that is due uses its rule. */
  tick(): void {
    const { env } = this.engine;
    const now = this.engine.now();
    const idle = env.idleMinutes * 60_000;
    const idleExceeded = idle > 0 && now - this.engine.lastTyped > idle;
    let duplicate = false;
    let fighting = false;
    for (const session of env.sessions) {
      if (session.data.state !== 'connected' || !this.isAuto(session)) continue;
      if (this.duplicateRealmCharacter(session)) {
        duplicate = true;
        this.nextAuto.delete(session.id);
        continue;
      }
      if (targetOf(session.data) === undefined) {
        this.nextAuto.delete(session.id);
        continue;
      }
      fighting = true;
      if (idleExceeded || now < (this.nextAuto.get(session.id) ?? 0)) continue;
      const envenomAllowed = this.canSendEnvenom(session);
      const rule = chooseAutopilotRule(
        this.engine.profilesOf(session),
        session.data,
        (candidate) => !isEnvenomCommand(candidate.command) || envenomAllowed,
        this.autopilotGroup(session),
      );
      if (rule === undefined) continue;
      // The pause is the whole character's, not the rule's own.
      const pause = Number.isFinite(rule.every)
        ? Math.max(minimumPauseSeconds, rule.every)
        : minimumPauseSeconds;
      this.nextAuto.set(session.id, now + pause * 1000);
      this.use(session, rule);
    }
    if (duplicate && !this.duplicateRealmAutoWarning) env.banner(autopilotTexts.duplicateHold);
    this.duplicateRealmAutoWarning = duplicate;
    if (fighting && idleExceeded && !this.engine.idleWarned) {
      this.engine.idleWarned = true;
      env.banner(autopilotTexts.idleHold);
    }
  }

  /**
   * Sends the rule's command piece by piece ("#wait" pauses the rest), each piece only while the fight it
   * was chosen for goes on as it was: same login, target, room, group choice, rule and attacked ally.
   */
  private use(session: AutomationSession, rule: AutopilotRule): void {
    const pieces = splitCommandList(autopilotTargets(rule.command, session.data, rule.when));
    const { epoch } = session.data;
    const room = roomOf(session);
    const rotation = this.rotationOf(session);
    const attacked = mentions(rule.command, 'attacked') ? attackedAlly(session.data) : undefined;
    const stillValid = () =>
      isPlaying(session.data) &&
      session.data.epoch === epoch &&
      targetOf(session.data) !== undefined &&
      roomOf(session) === room &&
      this.isAuto(session) &&
      !this.duplicateRealmCharacter(session) &&
      this.rotationOf(session) === rotation &&
      this.engine.profilesOf(session).some((profile) => profile.autopilot.includes(rule)) &&
      (attacked === undefined || attackedAlly(session.data) === attacked);
    // Pieces go to the queue in runs, so that its pauses hold back the rest; envenom goes on its own way.
    let run: string[] = [];
    const sendRun = () => {
      if (run.length > 0) this.engine.sendCapped(session, run.join('\n'), note, stillValid);
      run = [];
    };
    for (const piece of pieces) {
      if (isEnvenomCommand(piece)) {
        sendRun();
        this.sendAutoEnvenom(session, stillValid);
      } else {
        run.push(piece);
      }
    }
    sendRun();
  }
}
