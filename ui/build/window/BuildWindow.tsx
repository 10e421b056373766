import { useEffect, useRef, useState } from 'react';
import { useSessionData } from '../../character/viewHooks';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { ToolWindow } from '../../components/ToolWindow';
import { useStore } from '../../components/useStore';
import { statusName } from '../../session/sessionData';
import { CopyDialog } from '../lifecycle/CopyDialog';
import { accessEligible } from '../staff/builderAccess';
import { BuilderAccessWindow } from '../staff/BuilderAccessWindow';
import { DeleteDialog } from '../lifecycle/DeleteDialog';
import type { BuildWindowProps } from './buildWindowProps';
import {
  askingWhere,
  createQuestion,
  LEAVE_CONFIRM,
  LEAVE_TEXT,
  LEAVE_TITLE,
  LOG_IN_FIRST,
  noBuildingRights,
  reconnectToBuild,
} from './buildWindowTexts';
import { forgeEditMode, forgeToggleLabel, forgeUnavailableReason } from '../forge/forgeMode';
import { AssembliesEditor } from '../assemblies/AssembliesEditor';
import { HelpEditor } from '../help/HelpEditor';
import { ZoneMapView } from '../zones/ZoneMapView';
import { HostScriptsPanel } from '../scripts/HostScriptsPanel';
import { ScriptsTab } from '../scripts/ScriptsTab';
import { ZoneCommandsEditor } from '../zones/ZoneCommandsEditor';
import { ZonesTable } from '../zones/ZonesTable';
import { BuildTabs } from './BuildTabs';
import { ForgeView } from '../forge/ForgeView';
import { keepsListColumn, roomForZoneCommands, selectedTab } from './buildViews';
import { BuildWorkbench } from './buildWorkbench';
import { PrototypeEditor } from './PrototypeEditor';
import { PrototypeForm } from './PrototypeForm';
import { PrototypeList } from './PrototypeList';
import { useViewReports } from './useViewReports';
import { ALL_ZONES, zoneHolding, zoneLabel, zonesByName } from './zoneChoice';
import './buildWindow.css';

/**
 * The builder's workbench: choose a character, a zone and a kind, pick a prototype from the game's list and
 * edit it in its form, or open one of the views beside it. Every way out of unsaved work asks first, also
 * the application's own.
 */
export function BuildWindow(props: BuildWindowProps) {
  const { sessions, names } = props;
  const [workbench] = useState(() => new BuildWorkbench(props));
  const state = useStore(workbench, (source) => source.state);
  const history = useStore(workbench.history, (source) => source.state);
  const [filter, setFilter] = useState('');
  const [access, setAccess] = useState(false);
  const accessButton = useRef<HTMLButtonElement>(null);
  const accessClosed = useRef(false);
  const windowSection = useRef<HTMLElement>(null);

  // The access window makes this one inert while it is open; once it closes, the focus returns to its button.
  useEffect(() => {
    if (windowSection.current) windowSection.current.inert = access;
    if (!access && accessClosed.current) accessButton.current?.focus();
    accessClosed.current = false;
  }, [access]);

  useEffect(() => workbench.setSessions(sessions), [workbench, sessions]);
  useEffect(() => workbench.start(), [workbench]);

  const handGuard = useRef(props.onNavigationGuard);
  useEffect(() => {
    handGuard.current = props.onNavigationGuard;
  });
  useEffect(() => {
    const hand = handGuard.current;
    hand(workbench.guard);
    return () => hand(null);
  }, [workbench]);

  const session = sessions.find((each) => each.id === state.sessionId) ?? sessions[0];
  const data = useSessionData(session);
  const nameOf = (id: string, fallback: string | undefined) => names.get(id) ?? fallback ?? id;
  const name = session ? nameOf(session.id, statusName(data)) : '';
  const { client, zones, zone, busy, open, status, view } = state;
  const connected = data.state === 'connected' && data.status !== null;
  const standing = zones && zoneHolding(zones, state.here);
  const direct = client?.session.directApi === true;
  const allZones = zone === ALL_ZONES;
  const forgeMode = forgeEditMode(direct, state.meta?.forge_admin === true, state.meta, data.engineFeatures);
  const forgeReports = useViewReports(workbench, 'forge');
  const helpReports = useViewReports(workbench, 'help');
  const scriptsReports = useViewReports(workbench, 'scripts');
  const assembliesReports = useViewReports(workbench, 'assemblies');
  const zonesReports = useViewReports(workbench, 'zones');
  const zoneCommandsReports = useViewReports(workbench, 'zoneCommands');
  const worldShown = connected && zones !== null && zones.length > 0 && keepsListColumn(view) && !state.forge;
  const commandsRoom = roomForZoneCommands(zones, zone, open, state.here);
  const commandsShown = view.name === 'zoneCommands' && commandsRoom !== null && view.room === commandsRoom;

  const tabs = (
    <BuildTabs
      selected={selectedTab(view, state.kind)}
      allZones={allZones}
      busy={busy}
      onTab={(tab) => workbench.openTab(tab)}
    />
  );

  const body = () => {
    if (!session) return <p className="build-message">{LOG_IN_FIRST}</p>;
    if (!connected) return <p className="build-message">{reconnectToBuild(name)}</p>;
    if (view.name === 'help' && client)
      return <HelpEditor client={client} initialTopic={view.topic} tabs={tabs} {...helpReports} />;
    if (view.name === 'scripts' && client)
      return (
        <ScriptsTab
          client={client}
          zones={zones ?? []}
          zone={zones?.find((each) => each.vnum === zone)}
          here={state.here ?? undefined}
          request={view.request ?? undefined}
          tabStrip={tabs}
          onOpenTarget={(kind, vnum) => workbench.openLinked(kind, vnum)}
          onDirtyChange={scriptsReports.onDirty}
          onBusyChange={scriptsReports.onBusy}
        />
      );
    if (view.name === 'assemblies' && client)
      return (
        <AssembliesEditor
          client={client}
          zones={zones ?? []}
          zone={zone}
          here={state.here}
          initialRecipe={view.recipe}
          tabs={tabs}
          {...assembliesReports}
        />
      );
    if (zones === null || !client)
      return (
        <div className="build-message">
          <p>{askingWhere(name)}</p>
          {status && <p role="status">{status}</p>}
        </div>
      );
    if (zones.length === 0) return <p className="build-message">{status || noBuildingRights(name)}</p>;
    if (state.forge)
      return (
        <ForgeView
          mode={forgeMode}
          client={client}
          zones={state.zoneRows}
          meta={state.meta}
          engineFeatures={data.engineFeatures}
          onDirtyChange={forgeReports.onDirty}
          onBusyChange={forgeReports.onBusy}
        />
      );
    const zoneView = () => {
      if (!state.meta || zone === null || allZones) return null;
      if (view.name === 'zones')
        return (
          <ZonesTable
            client={client}
            meta={state.meta}
            visible
            onOpen={(vnum) => workbench.openZoneFromTable(vnum)}
            onLoaded={(rows) => workbench.replaceZones(rows)}
            {...zonesReports}
          />
        );
      if (view.name === 'zoneCommands')
        return (
          <ZoneCommandsEditor
            client={client}
            zone={zone}
            meta={state.meta}
            room={view.room}
            focusLine={view.line}
            onRoom={(room) => workbench.openZoneCommands(room)}
            onOpenRoom={(vnum) => workbench.openLinked('room', vnum)}
            onBusy={zoneCommandsReports.onBusy}
          />
        );
      return null;
    };
    // The zone views scroll in their own column, as the form does, so the list beside them stays in place.
    const zoneSide = () => {
      const shown = zoneView();
      return shown && <div className="build-side">{shown}</div>;
    };
    const mapShown = state.kind === 'room' && state.worldMap;
    const listTabs = (
      <>
        {tabs}
        {state.kind === 'room' && (
          <button
            type="button"
            aria-pressed={mapShown}
            disabled={busy}
            onClick={() => workbench.toggleWorldMap()}
          >
            {mapShown ? 'Room list' : 'World map'}
          </button>
        )}
      </>
    );
    const roomDraft = open?.draft.kind === 'room' ? open.draft : null;
    return (
      <div className={mapShown ? 'build-world build-world--map' : 'build-world'}>
        {mapShown ? (
          <div className="build-list">
            {listTabs}
            <ZoneMapView
              client={client}
              zone={zone ?? ALL_ZONES}
              zones={zones}
              selected={roomDraft}
              dirty={roomDraft !== null && state.fingerprint !== ''}
              disabled={busy}
              canTravel={workbench.canTravel}
              onOpenRoom={(vnum) => workbench.openLinked('room', vnum)}
              onOpenPrototype={(kind, vnum) => workbench.openLinked(kind, vnum)}
              onNewRoom={() => void workbench.create({})}
              onOpenZoneCommands={(room) => workbench.openZoneCommands(room)}
              onTravel={(kind, vnum) => workbench.travel(vnum, kind)}
            />
          </div>
        ) : (
          <PrototypeList
            tabs={listTabs}
            kind={state.kind}
            rows={state.rows}
            filter={filter}
            openVnum={open?.saved.kind === state.kind ? open.saved.vnum : undefined}
            noCreate={allZones || view.name === 'zones'}
            travel={workbench.canTravel}
            busy={busy}
            onFilter={setFilter}
            onOpen={(vnum) => workbench.openRow(vnum)}
            onTravel={(vnum) => workbench.travel(vnum)}
            onCreate={(choice) => workbench.create(choice)}
          />
        )}
        {zoneSide() ?? (
          <PrototypeEditor
            open={open}
            status={status}
            busy={busy}
            draftHasEdits={state.fingerprint !== ''}
            errors={state.validation?.fingerprint === state.fingerprint ? state.validation.errors : []}
            client={client}
            meta={state.meta}
            direct={direct}
            catalogue={state.catalogue}
            history={history}
            lastDeleted={state.lastDeleted}
            onDraft={(draft) => workbench.editDraft(draft)}
            onSave={() => void workbench.save()}
            onUndo={() => workbench.undo()}
            onCopy={(mode) => workbench.startCopy(mode)}
            onDelete={() => void workbench.askDelete()}
            onHistory={(view) => workbench.showHistory(view)}
            onRestore={(entry) => void workbench.restore(entry)}
            onCloseHistory={() => workbench.history.close()}
            scripts={
              open && (
                <HostScriptsPanel
                  key={`scripts ${open.saved.kind}:${open.saved.vnum}`}
                  client={client}
                  kind={open.saved.kind}
                  vnum={open.saved.vnum}
                  disabled={busy}
                  onOpen={(vnum) => workbench.openScripts({ vnum })}
                  onNew={(host, target) => workbench.openScripts({ host, target })}
                />
              )
            }
            form={
              open &&
              state.meta && (
                <PrototypeForm
                  key={`${open.draft.kind}:${open.draft.vnum}`}
                  draft={open.draft}
                  onDraft={(draft) => workbench.editDraft(draft)}
                  meta={state.meta}
                  client={client}
                  direct={direct}
                  disabled={busy}
                  onOpenPrototype={(kind, vnum) => workbench.openLinked(kind, vnum)}
                  onOpenZoneCommand={(vnum, line) => workbench.openResetLine(vnum, line)}
                  zone={open.draft.zone ?? zoneHolding(zones, open.draft.vnum)?.vnum}
                />
              )
            }
          />
        )}
      </div>
    );
  };

  return (
    <>
      <ToolWindow id="builder" activation={props.activation}>
        <section ref={windowSection} className="modal build-window" role="dialog" aria-label="Build">
          <header className="modal-head">
            <h2>Build</h2>
            <label className="build-choice">
              Building as
              <select
                value={session?.id ?? ''}
                disabled={busy}
                onChange={(event) => workbench.chooseSession(event.target.value)}
              >
                {sessions.map((each) => (
                  <option key={each.id} value={each.id}>
                    as {nameOf(each.id, statusName(each.data))}
                  </option>
                ))}
              </select>
            </label>
            {zones !== null && zones.length > 0 && (
              <label className="build-choice">
                Zone
                <select
                  value={zone ?? ALL_ZONES}
                  disabled={busy}
                  onChange={(event) => workbench.chooseZone(Number(event.target.value))}
                >
                  <option value={ALL_ZONES}>All zones</option>
                  {zonesByName(zones).map((each) => (
                    <option key={each.vnum} value={each.vnum}>
                      {zoneLabel(each)}
                    </option>
                  ))}
                </select>
              </label>
            )}
            {worldShown && standing && (
              <button type="button" disabled={busy} onClick={() => workbench.editHere()}>
                Edit the room {name} is in
              </button>
            )}
            {worldShown && commandsRoom !== null && (
              <button
                type="button"
                aria-pressed={commandsShown}
                disabled={busy}
                onClick={() =>
                  commandsShown ? workbench.closeZoneCommands() : workbench.openZoneCommands(commandsRoom)
                }
              >
                This room's zone commands
              </button>
            )}
            {session && accessEligible(session) && (
              <button ref={accessButton} type="button" disabled={busy} onClick={() => setAccess(true)}>
                Builder access
              </button>
            )}
            {zones !== null && zones.length > 0 && forgeMode !== 'world' && (
              <button
                type="button"
                aria-pressed={state.forge}
                disabled={busy || (!state.forge && forgeMode === 'unavailable')}
                title={forgeMode === 'unavailable' ? forgeUnavailableReason(data.engineFeatures) : undefined}
                onClick={() => workbench.toggleForge()}
              >
                {forgeToggleLabel(forgeMode, state.forge)}
              </button>
            )}
            <span className="build-grow" />
            <button type="button" disabled={busy} onClick={() => workbench.guard(props.onClose)}>
              Close
            </button>
          </header>
          <div className="modal-body build-body">{body()}</div>
        </section>
        {state.leaving && (
          <ConfirmDialog
            title={LEAVE_TITLE}
            yes={LEAVE_CONFIRM}
            danger
            onYes={() => workbench.discardAndContinue()}
            onNo={() => workbench.keepEditing()}
          >
            <p>{LEAVE_TEXT}</p>
          </ConfirmDialog>
        )}
        {state.offer && (
          <ConfirmDialog
            title={createQuestion(state.offer.kind, state.offer.vnum)}
            yes="Create"
            onYes={() => workbench.acceptOffer()}
            onNo={() => workbench.declineOffer()}
          >
            <p>{state.offer.message}</p>
          </ConfirmDialog>
        )}
        {state.copying && open && (
          <CopyDialog
            kind={open.saved.kind}
            mode={state.copying.mode}
            vnum={open.saved.vnum}
            busy={busy}
            message={state.copying.message || undefined}
            onCopy={(source) => void workbench.copyFrom(source)}
            onCancel={() => workbench.cancelCopy()}
          />
        )}
        {state.deleteCheck && (
          <DeleteDialog
            check={state.deleteCheck}
            directApi={direct}
            busy={busy}
            onDelete={() => void workbench.confirmDelete()}
            onClose={() => workbench.cancelDelete()}
          />
        )}
      </ToolWindow>
      {access && session && (
        <BuilderAccessWindow
          session={session}
          onClose={() => {
            accessClosed.current = true;
            setAccess(false);
          }}
        />
      )}
    </>
  );
}
