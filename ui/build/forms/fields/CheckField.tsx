import { CheckLabel, type CheckLabelProps } from '../../../components/CheckLabel';
import './fields.css';

/** A check box with its label after it, as the forms' yes-or-no fields are shown. */
export const CheckField = (props: CheckLabelProps) => <CheckLabel className="form-check" {...props} />;
