/**
 * The login flow's dialogs: the character chooser, the offer to remember a character and the question
 * before forgetting one. They follow the login flow for themselves.
 */
import { memo } from 'react';
import { CharacterChooser } from '../../character/CharacterChooser';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { useStore } from '../../components/useStore';
import type { CharacterLogin } from './characterLogin';
import { RememberOffer } from './RememberOffer';

export const LoginDialogs = memo(function LoginDialogs({
  login,
  desktop,
}: {
  readonly login: CharacterLogin;
  readonly desktop: boolean;
}) {
  const state = useStore(login, (source) => source.state);
  return (
    <>
      {state.chooser && (
        <CharacterChooser
          forWindow={state.chooser.forWindow !== null}
          names={state.names}
          marks={state.chooser.marks}
          desktop={desktop}
          onConnect={(name, saveChosen) => void login.connectSavedCharacter(name, saveChosen)}
          onForget={(name) => login.askForget(name)}
          onNewCharacter={(offerSave) => login.chooseNewCharacter(offerSave)}
          onClose={() => login.closeChooser()}
        />
      )}
      {state.offer && (
        <RememberOffer
          offer={state.offer}
          desktop={desktop}
          onSaveName={() => login.saveOfferedName()}
          onSavePassword={() =>
            state.offer?.passwordShown ? void login.saveCharacterPassword() : login.showPasswordField()
          }
          onPasswordChange={(password) => login.setOfferPassword(password)}
          onClose={() => login.closeOffer()}
        />
      )}
      {state.forget && (
        <ConfirmDialog
          title={`Forget ${state.forget.name}?`}
          yes="Forget"
          danger
          busy={state.forget.busy}
          onYes={() => state.forget && void login.forgetCharacter(state.forget.name)}
          onNo={() => login.cancelForget()}
        >
          <p>
            Remove this name from the character menu and delete its saved passwords for the Live Game,
            Dev/Test and Telnet connections on this computer?
          </p>
        </ConfirmDialog>
      )}
    </>
  );
});
